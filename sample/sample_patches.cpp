#include "sample_patches.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "sample_files.h"
#include "sample_text.h"

namespace fs = std::filesystem;

namespace sample_game {
namespace {

constexpr const char* kRuleName = "保留英文";
constexpr const char* kCategory = "界面";

struct GamePackage {
  std::string folder;  // relative to the game, "/" separators
  std::string key;     // the folder's own name
  std::vector<std::string> keys;
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& p, const std::string& content) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + p.u8string());
}

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ULL;
  return h;
}

// The keys of the English file at `path`, or none when it is not a language
// package with strings in plain JSON (a byte-order mark counts as not JSON).
std::vector<std::string> string_keys(const fs::path& path) {
  const std::string text = read_file(path);
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return {};
  rapidjson::Document doc;
  if (doc.Parse(text.c_str(), text.size()).HasParseError() || !doc.IsObject()) return {};
  const auto package = doc.FindMember("LocalisationPackage");
  if (package == doc.MemberEnd() || !package->value.IsObject()) return {};
  const auto strings = package->value.FindMember("Strings");
  if (strings == package->value.MemberEnd() || !strings->value.IsObject()) return {};
  std::vector<std::string> keys;
  for (const auto& m : strings->value.GetObject()) keys.emplace_back(m.name.GetString(), m.name.GetStringLength());
  return keys;
}

std::vector<GamePackage> game_packages(const fs::path& game) {
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(game); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_regular_file() && it->path().filename() == "en-US.locPak")
      files.push_back(fs::relative(it->path(), game).generic_u8string());
  }
  std::sort(files.begin(), files.end());
  std::vector<GamePackage> packages;
  std::vector<std::string> seen;
  for (const std::string& file : files) {
    GamePackage p;
    p.folder = file.substr(0, file.rfind('/'));
    p.key = p.folder.substr(p.folder.rfind('/') + 1);
    if (file.find('/') == std::string::npos || std::find(seen.begin(), seen.end(), p.key) != seen.end()) continue;
    p.keys = string_keys(game / fs::u8path(file));
    if (p.keys.empty()) continue;
    seen.push_back(p.key);
    packages.push_back(std::move(p));
  }
  return packages;
}

// The invented text of `key` in package `package` of patch folder `folder`.
std::string patch_text(const std::string& folder, const std::string& package, const std::string& key) {
  Rng rng(fnv1a(folder + "\n" + package + "\n" + key));
  const Text text = make_text(rng);
  return rng.chance(1, 10) ? text.lang[kEn] : text.lang[kZh];
}

// `text` with the characters that mean something in a pattern escaped.
std::string regex_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// The start of `key` up to and including its first separator.
std::string key_prefix(const std::string& key) {
  const std::size_t cut = key.find_first_of("_.:");
  return cut == std::string::npos ? key : key.substr(0, cut + 1);
}

}  // namespace

PatchSummary write_sample_patches(const std::string& game, const std::string& out, bool every_package) {
  const std::vector<GamePackage> packages = game_packages(fs::u8path(game));
  if (packages.empty()) throw std::runtime_error("no English language file with strings in " + game);
  const fs::path root = fs::u8path(out);
  PatchSummary summary;
  summary.rule_name = kRuleName;
  summary.category = kCategory;
  std::vector<std::string> category;     // packages in both folders, at most three
  std::map<std::string, long> prefixes;  // key starts in the category's packages, by count

  for (std::size_t i = 0; i < packages.size(); ++i) {
    const GamePackage& p = packages[i];
    const bool in_a = every_package || i % 3 != 2;
    const bool in_b = every_package || i % 3 != 0;
    for (const bool a : {true, false}) {
      const char* const folder = a ? "patch-a" : "patch-b";
      if (!(a ? in_a : in_b)) continue;
      std::vector<std::pair<std::string, std::string>> strings;
      for (const std::string& key : p.keys) {
        const std::uint64_t h = fnv1a(key);
        const bool kept = in_a && in_b ? h % 4 != (a ? 3u : 0u) : h % 5 != 4;
        if (kept) strings.emplace_back(key, patch_text(folder, p.key, key));
      }
      summary.texts += static_cast<long>(strings.size());
      Rng style_rng(fnv1a(std::string(folder) + "\n" + p.key));
      // patch-a mirrors the game's folders; patch-b keeps its packages one level down.
      const std::string rel = a ? p.folder : "mods/" + p.key;
      write_file(root / folder / fs::u8path(rel) / "en-US.locPak",
                 render_package_file("zh-CN", &strings, pick_style(style_rng)));
      (a ? summary.packages_a : summary.packages_b) += 1;
      if (!a && in_a && category.size() < 3) {
        category.push_back(p.key);
        for (const std::string& key : p.keys) ++prefixes[key_prefix(key)];
      }
    }
  }
  if (category.empty()) throw std::runtime_error("too few packages in " + game);

  // The rule holds back the keys of the category that start in the most
  // common way (the first such start in code point order on a tie).
  const auto most = std::max_element(prefixes.begin(), prefixes.end(),
                                     [](const auto& x, const auto& y) { return x.second < y.second; });
  summary.rule_match = regex_escaped(most->first);
  std::string list;
  for (const std::string& key : category) list += (list.empty() ? "" : ",") + key;
  write_file(root / fs::u8path("文件分类配置.ini"),
             "# 样例补丁的包分类与不汉化规则（由 make_sample_game 生成）\n"
             "[classify]\n" +
                 std::string(kCategory) + " = " + list +
                 "\n\n"
                 "[keep-english]\n"
                 "name = " +
                 kRuleName + "\n" + "classify = " + kCategory + "\n" + "match = " + summary.rule_match + "\n");
  return summary;
}

}  // namespace sample_game
