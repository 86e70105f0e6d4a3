// The Windows half of the platform layer.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform.h"
#include "platform_internal.h"

namespace fs = std::filesystem;

namespace platform {

namespace detail {
bool process_alive(unsigned long id) {
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (h == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return running;
}
unsigned long current_process() { return static_cast<unsigned long>(GetCurrentProcessId()); }
bool make_last_folder(const std::string&) { return false; }
}  // namespace detail

using texts::FileStep;

using namespace detail;

bool read_whole_file(const std::string& path, std::string& out, std::string& err, ReadAccess access) {
  out.clear();
  if (refused(access == ReadAccess::read_and_write ? Operation::open_for_writing : Operation::open_for_reading, path)) {
    err = describe_errno(EACCES, access == ReadAccess::read_and_write ? FileStep::open_for_writing : FileStep::open,
                         path);
    return false;
  }
  std::error_code ec;
  const fs::path p = to_path(path);
  if (!fs::is_regular_file(p, ec)) {
    err = ec ? texts::file_failure(FileStep::read, path, ec)
             : texts::file_failure(FileStep::read, path, texts::not_regular_file());
    return false;
  }
  if (fs::file_size(p, ec) > max_read_size) {
    err = too_large(path);
    return false;
  }
  if (access == ReadAccess::read_and_write && !can_open_for_writing(path, err)) return false;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    err = texts::file_step(FileStep::open, path);
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    err = texts::file_step(FileStep::read, path);
    return false;
  }
  return true;
}

bool can_open_for_writing(const std::string& path, std::string& err) {
  if (refused(Operation::open_for_writing, path)) {
    err = describe_errno(EACCES, FileStep::open_for_writing, path);
    return false;
  }
  std::wstring wide = to_path(path).wstring();
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    err = texts::file_step(FileStep::open_for_writing, path);
    return false;
  }
  CloseHandle(h);
  return true;
}

bool AtomicFile::open(const std::string& path, std::string& err) {
  discard();
  path_ = path;
  target_ = path;
  if (!check_write_target(path, err)) return false;
  std::error_code ec;
  existed_ = fs::exists(to_path(path), ec);
  if (existed_ && !can_open_for_writing(path, err)) return false;
  const auto [folder, base] = split_folder(path);
  remove_leftovers(folder, base);
  temp_ = temp_name(folder, base);
  std::wstring wide = to_path(temp_).wstring();
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    err = texts::file_step(FileStep::create, path);
    temp_.clear();
    return false;
  }
  handle_ = h;
  return true;
}

bool AtomicFile::write(std::string_view data, std::string& err) {
  while (!data.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    DWORD written = 0;
    if (handle_ == nullptr || !WriteFile(static_cast<HANDLE>(handle_), data.data(), chunk, &written, nullptr)) {
      err = texts::file_step(FileStep::write, path_);
      discard();
      return false;
    }
    data.remove_prefix(written);
  }
  return true;
}

bool AtomicFile::write(const std::vector<std::string_view>& parts, std::string& err) {
  for (std::string_view part : parts)
    if (!write(part, err)) return false;
  return true;
}

std::string AtomicFile::release_temp() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  released_ = !temp_.empty();
  return temp_;
}

bool AtomicFile::commit(std::string& err, std::string& replaced) {
  replaced.clear();
  return commit(err);
}

bool AtomicFile::commit(std::string& err) {
  if (handle_ == nullptr && !released_) {
    err = texts::file_failure(FileStep::write, path_, texts::file_not_open());
    return false;
  }
  released_ = false;
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  if (!MoveFileExW(to_path(temp_).wstring().c_str(), to_path(target_).wstring().c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    err = texts::file_step(FileStep::replace, path_);
    discard();
    return false;
  }
  temp_.clear();
  return true;
}

void AtomicFile::discard() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  released_ = false;
  if (!temp_.empty()) {
    std::error_code ec;
    fs::remove(to_path(temp_), ec);
  }
  temp_.clear();
}

bool copy_file(const std::string& from, const std::string& to, std::string& err) {
  if (refused(Operation::open_for_reading, from)) {
    err = describe_errno(EACCES, FileStep::open, from);
    return false;
  }
  std::error_code ec;
  if (!fs::is_regular_file(to_path(from), ec)) {
    err = texts::file_failure(FileStep::copy, from, texts::not_regular_file());
    return false;
  }
  if (!check_write_target(to, err)) return false;
  const auto [folder, base] = split_folder(to);
  remove_leftovers(folder, base);
  fs::path temp = to_path(temp_name(folder, base));
  if (!fs::copy_file(to_path(from), temp, fs::copy_options::overwrite_existing, ec)) {
    err = texts::copy_failure(from, to, ec);
    return false;
  }
  // A read-only copy from an earlier backup is replaced all the same.
  SetFileAttributesW(to_path(to).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExW(temp.wstring().c_str(), to_path(to).wstring().c_str(), MOVEFILE_REPLACE_EXISTING)) {
    fs::remove(temp, ec);
    err = texts::file_step(FileStep::replace, to);
    return false;
  }
  return true;
}

bool list_directory(const std::string& path, const std::function<void(std::string_view, EntryType)>& on_entry,
                    DirectoryId* id, std::string& err) {
  if (refused(Operation::list_directory, path)) {
    err = describe_errno(EACCES, FileStep::list_folder, path);
    return false;
  }
  std::error_code ec;
  fs::directory_iterator it(to_path(path), ec);
  if (ec) {
    err = texts::file_failure(FileStep::list_folder, path, ec);
    return false;
  }
  if (id != nullptr) directory_id(path, *id);
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    EntryType type = it->is_symlink(ec)     ? EntryType::link
                     : it->is_directory(ec) ? EntryType::directory
                                            : EntryType::file;
    std::string name = it->path().filename().u8string();
    on_entry(name, type);
  }
  if (ec) {
    err = texts::file_failure(FileStep::list_folder, path, ec);
    return false;
  }
  return true;
}

bool directory_id(const std::string& path, DirectoryId& id) {
  std::error_code ec;
  fs::path real = fs::canonical(to_path(path), ec);
  if (ec || !fs::is_directory(real, ec)) return false;
  id = DirectoryId{0, std::hash<std::string>{}(real.u8string())};
  return true;
}

bool is_directory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(to_path(path), ec);
}

bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(to_path(path), ec);
}

bool is_terminal(int fd) { return _isatty(fd) != 0; }

void use_utf8_console() {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
}

// Windows has no SIGPIPE: a write to a closed pipe fails with an error.
void ignore_broken_pipe() {}

}  // namespace platform
