#include "kept_aside.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "bao_bao_2/workbook_set.h"
#include "platform/platform.h"
#include "texts/texts.h"

namespace fs = std::filesystem;

namespace {

// A new folder's path for `stamp` that does not exist yet.
std::string free_folder(const std::string& folder, const std::string& stamp) {
  const std::string base = folder + "/" + texts::sheetgen::kept_folder_prefix + stamp;
  std::string path = base;
  for (int n = 2; platform::exists(path); ++n) path = base + "-" + std::to_string(n);
  return path;
}

bool rename(const std::string& from, const std::string& to, std::string& err) {
  std::error_code ec;
  fs::rename(fs::u8path(from), fs::u8path(to), ec);
  if (!ec) return true;
  err = texts::move_failure(from, to, ec);
  return false;
}

}  // namespace

std::string kept_file_name(const std::string& name) {
  const std::string fragment = bao_bao_2::workbook_name_fragment;
  std::string kept = name;
  for (std::size_t at = kept.find(fragment); at != std::string::npos; at = kept.find(fragment, at)) {
    kept.replace(at, fragment.size(), texts::sheetgen::kept_file_fragment);
    at += std::string(texts::sheetgen::kept_file_fragment).size();
  }
  return kept;
}

std::string local_time_stamp() {
  const std::time_t now = std::time(nullptr);
  char text[32] = {};
  // The console tools run their work on one thread, so the shared result
  // of localtime is safe here.
  if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", local);
  return text;
}

bool keep_aside(const std::string& folder, const std::vector<std::string>& names, const std::string& stamp,
                std::string& kept, std::string& err) {
  kept = free_folder(folder, stamp);
  if (!platform::make_folders(kept, err)) return false;
  std::vector<std::string> moved;  // where each file went
  for (const std::string& name : names) {
    // Two names can only meet here when one held "旧表格" where the other
    // held the fragment; the later one then takes a number in front.
    std::string target = kept + "/" + kept_file_name(name);
    for (int n = 2; platform::exists(target); ++n) target = kept + "/" + std::to_string(n) + "-" + kept_file_name(name);
    if (rename(folder + "/" + name, target, err)) {
      moved.push_back(target);
      continue;
    }
    std::string ignored;
    for (std::size_t i = 0; i < moved.size(); ++i) rename(moved[i], folder + "/" + names[i], ignored);
    std::error_code ec;
    fs::remove(fs::u8path(kept), ec);  // only when empty again
    return false;
  }
  return true;
}
