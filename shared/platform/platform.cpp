// The operating-system independent half of the platform layer: error
// wording, temporary-file naming and what std::filesystem does alike on every
// system. The POSIX and Windows halves live in platform_posix.cpp and
// platform_windows.cpp; only one of them is built.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform.h"
#include "platform_internal.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// The temporary files of a write are named ".sgtmp-<tag>-<process>-<n>": a
// fixed prefix, the short tag of the target's base name, the writing process
// and a counter. No part of the target's name appears, so a search by a
// fragment of a file name never takes a leftover for the file, and the length
// stays the same for every target.
constexpr char temp_prefix[] = ".sgtmp-";

// Eight hexadecimal digits from the bytes of `base` (FNV-1a).
std::string temp_tag(std::string_view base) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : base) h = (h ^ c) * 16777619u;
  static const char hex[] = "0123456789abcdef";
  std::string tag(8, '0');
  for (int i = 7; i >= 0; --i, h >>= 4) tag[static_cast<std::size_t>(i)] = hex[h & 0xF];
  return tag;
}

}  // namespace

namespace detail {

fs::path to_path(const std::string& utf8) {
#if defined(__cpp_char8_t)
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
#else
  return fs::u8path(utf8);
#endif
}

std::string describe_errno(int error, texts::FileStep step, const std::string& path) {
  return texts::file_failure(step, path, error);
}

FaultHook& fault_hook() {
  static FaultHook hook;
  return hook;
}

// True when a test made `operation` on `path` fail (set_fault_hook).
bool refused(Operation operation, const std::string& path) {
  const FaultHook& hook = fault_hook();
  return hook && hook(operation, path);
}

// Why the folder, FIFO, device or socket at `path` is not written over.
std::string not_replaceable(const std::string& path, bool directory) {
  return directory ? describe_errno(EISDIR, texts::FileStep::write, path)
                   : texts::file_failure(texts::FileStep::write, path, texts::not_regular_file());
}

std::string too_large(const std::string& path) {
  return texts::file_failure(texts::FileStep::read, path, texts::too_large_to_read(max_read_size));
}

// Splits `path` into its folder (with the final "/", or empty) and base name.
std::pair<std::string, std::string> split_folder(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A fresh temporary name beside the file `folder` + `base`.
std::string temp_name(const std::string& folder, const std::string& base) {
  static std::atomic<unsigned> counter{0};
  return folder + temp_prefix + temp_tag(base) + "-" + std::to_string(current_process()) + "-" +
         std::to_string(counter.fetch_add(1));
}

// Removes what killed writes of the same target left in `folder`: temporary
// files with the target's tag whose process has ended. Files of running
// processes (this one included) stay, and so does anything unreadable.
void remove_leftovers(const std::string& folder, const std::string& base) {
  const std::string start = std::string(temp_prefix) + temp_tag(base) + "-";
  std::vector<std::string> dead;
  std::string ignored;
  list_directory(
      folder.empty() ? std::string(".") : folder.substr(0, std::max<std::size_t>(folder.size() - 1, 1)),
      [&](std::string_view name, EntryType type) {
        if (type == EntryType::directory || name.compare(0, start.size(), start) != 0) return;
        const std::string_view rest = name.substr(start.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash > 10) return;
        unsigned long id = 0;
        for (char c : rest.substr(0, dash)) {
          if (c < '0' || c > '9') return;
          id = id * 10 + static_cast<unsigned long>(c - '0');
        }
        if (id != current_process() && !process_alive(id)) dead.emplace_back(name);
      },
      nullptr, ignored);
  std::error_code ec;
  for (const std::string& name : dead) fs::remove(to_path(folder + name), ec);
}
}  // namespace detail

using namespace detail;

std::string temp_name_prefix(const std::string& base) { return std::string(temp_prefix) + temp_tag(base) + "-"; }

void remove_replaced(const std::string& path) {
  std::error_code ec;
  fs::remove(to_path(path), ec);
}

bool check_write_target(const std::string& path, std::string& err) {
  // fs::status follows links, also those that name no path, such as the
  // standard output's when it is a pipe.
  std::error_code ec;
  const fs::file_type type = fs::status(to_path(path), ec).type();
  switch (type) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
    case fs::file_type::none:  // cannot be told: the write itself says why it fails
      return true;
    default:
      err = not_replaceable(path, type == fs::file_type::directory);
      return false;
  }
}

AtomicFile::~AtomicFile() { discard(); }

bool read_whole_file(const std::string& path, std::string& out, std::string& err, ReadAccess access) {
  out.clear();
  InputFile file;
  if (!file.open(path, err, access)) return false;
  // Reads straight into the string's room, which callers reuse from file to
  // file: room for the whole file and a little more from the start, so that
  // the end is seen without growing it.
  std::size_t used = 0;
  out.resize(static_cast<std::size_t>(file.size()) + (1 << 16));
  for (;;) {
    if (out.size() - used < (1 << 16)) out.resize(std::max<std::size_t>(out.size() * 2, used + (1 << 16)));
    std::size_t n = 0;
    if (!file.read(&out[used], out.size() - used, n, err)) {
      out.clear();
      return false;
    }
    if (n == 0) break;
    used += n;
  }
  out.resize(used);
  return true;
}

bool make_folders(const std::string& path, std::string& err) {
  // Most calls find the folder there already, or only its last level missing.
  if (is_directory(path)) return true;
  if (make_last_folder(path)) return true;
  std::error_code ec;
  fs::create_directories(to_path(path), ec);
  if (ec || !is_directory(path)) {
    err = ec ? texts::file_failure(texts::FileStep::make_folder, path, ec)
             : texts::file_failure(texts::FileStep::make_folder, path, texts::file_in_the_way());
    return false;
  }
  return true;
}

bool write_file_atomically(const std::string& path, std::string_view data, std::string& err) {
  AtomicFile file;
  return file.open(path, err) && file.write(data, err) && file.commit(err);
}

namespace {

// `path` made absolute, links resolved as far as it exists, without "." or
// ".." and without a trailing separator.
fs::path resolved(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(to_path(path), ec);
  fs::path p = fs::weakly_canonical(absolute, ec);
  if (ec) p = absolute.lexically_normal();
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

}  // namespace

bool lies_within(const std::string& inner, const std::string& outer) {
  if (inner.empty() || outer.empty()) return false;
  const fs::path i_path = resolved(inner);
  const fs::path o_path = resolved(outer);
  auto i = i_path.begin();
  for (auto o = o_path.begin(); o != o_path.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == i_path.end() || *i != *o) return false;
  }
  return true;
}

bool is_link(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(to_path(path), ec).type() == fs::file_type::symlink;
}

bool file_size(const std::string& path, std::uint64_t& size) {
  std::error_code ec;
  const std::uintmax_t bytes = fs::file_size(to_path(path), ec);
  if (ec) return false;
  size = static_cast<std::uint64_t>(bytes);
  return true;
}

std::int64_t steady_milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void set_fault_hook(FaultHook hook) { fault_hook() = std::move(hook); }
}  // namespace platform
