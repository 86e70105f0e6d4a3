// The one place with operating-system specific code. POSIX and Windows
// branches; everything else in the toolkit uses std::filesystem or these
// functions.
#include "platform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace platform {
namespace {

fs::path to_path(const std::string& utf8) {
#if defined(__cpp_char8_t)
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
#else
  return fs::u8path(utf8);
#endif
}

std::string describe_errno(int error, const std::string& what, const std::string& path) {
  return what + " '" + path + "': " + std::strerror(error);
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
  return directory ? describe_errno(EISDIR, "cannot write file", path)
                   : "cannot write file '" + path + "': not a regular file";
}

std::string too_large(const std::string& path) {
  return "cannot read file '" + path + "': larger than " + std::to_string(max_read_size >> 20) + " MiB";
}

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

// Splits `path` into its folder (with the final "/", or empty) and base name.
std::pair<std::string, std::string> split_folder(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool process_alive(unsigned long id);
unsigned long current_process();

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

}  // namespace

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

#ifndef _WIN32

namespace {
bool process_alive(unsigned long id) {
  return id != 0 && id <= 0x7fffffffUL && (::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}
unsigned long current_process() { return static_cast<unsigned long>(::getpid()); }
}  // namespace

bool read_whole_file(const std::string& path, std::string& out, std::string& err, ReadAccess access) {
  out.clear();
  const bool update = access == ReadAccess::read_and_write;
  if (refused(update ? Operation::open_for_writing : Operation::open_for_reading, path)) {
    err = describe_errno(EACCES, update ? "cannot open file for writing" : "cannot open file", path);
    return false;
  }
  // Not blocking, so that a FIFO is refused below instead of waiting for a writer.
  int fd = ::open(path.c_str(), (update ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err = describe_errno(errno, update ? "cannot open file for writing" : "cannot open file", path);
    return false;
  }
  // Only regular files are read (a link is followed to what it names).
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    const int e = errno;
    ::close(fd);
    err = !stated               ? describe_errno(e, "cannot read file", path)
          : S_ISDIR(st.st_mode) ? describe_errno(EISDIR, "cannot read file", path)
                                : "cannot read file '" + path + "': not a regular file";
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > max_read_size) {
    ::close(fd);
    err = too_large(path);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Reads straight into the string's room, which callers reuse from file to
  // file.
  std::size_t used = 0;
  for (;;) {
    if (used > max_read_size) {  // grew while being read
      ::close(fd);
      out.clear();
      err = too_large(path);
      return false;
    }
    if (out.size() - used < (1 << 16)) out.resize(std::max<std::size_t>(out.size() * 2, used + (1 << 16)));
    ssize_t n = ::read(fd, &out[used], out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      out.clear();
      err = describe_errno(e, "cannot read file", path);
      return false;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  out.resize(used);
  ::close(fd);
  return true;
}

bool can_open_for_writing(const std::string& path, std::string& err) {
  if (refused(Operation::open_for_writing, path)) {
    err = describe_errno(EACCES, "cannot open file for writing", path);
    return false;
  }
  // Not blocking: a FIFO without a reader fails at once instead of hanging.
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err = describe_errno(errno, "cannot open file for writing", path);
    return false;
  }
  ::close(fd);
  return true;
}

bool AtomicFile::open(const std::string& path, std::string& err) {
  discard();
  path_ = path;
  // Write through a link to the file it names, so the link stays a link.
  target_ = path;
  existed_ = false;
  mode_ = 0666;
  struct stat st {};
  int found = ::lstat(path.c_str(), &st);
  if (found == 0 && S_ISLNK(st.st_mode)) {
    std::error_code ec;
    fs::path real = fs::canonical(to_path(path), ec);
    if (!ec) target_ = real.string();
    found = ::stat(target_.c_str(), &st);
  }
  if (found == 0) {
    if (!S_ISREG(st.st_mode)) {  // a folder, FIFO, device or socket, or a link to one
      err = not_replaceable(path, S_ISDIR(st.st_mode));
      return false;
    }
    existed_ = true;
    mode_ = st.st_mode & 07777;
    if (!can_open_for_writing(target_, err)) return false;
  }

  const auto [folder, base] = split_folder(target_);
  remove_leftovers(folder, base);
  temp_ = temp_name(folder, base);

  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed_ ? 0600 : 0666);
  if (fd_ < 0) {
    err = describe_errno(errno, "cannot create file", path);
    temp_.clear();
    return false;
  }
  return true;
}

bool AtomicFile::write(std::string_view data, std::string& err) {
  if (fd_ < 0) {
    err = "cannot write file '" + path_ + "': not open";
    return false;
  }
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = describe_errno(errno, "cannot write file", path_);
      discard();
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFile::write(const std::vector<std::string_view>& parts, std::string& err) {
  if (fd_ < 0) {
    err = "cannot write file '" + path_ + "': not open";
    return false;
  }
  constexpr std::size_t batch = 1024;  // the least IOV_MAX allows
  std::vector<struct iovec> io;
  io.reserve(std::min(batch, parts.size()));
  for (std::size_t first = 0; first < parts.size(); first += batch) {
    io.clear();
    for (std::size_t i = first; i < std::min(parts.size(), first + batch); ++i)
      if (!parts[i].empty()) io.push_back({const_cast<char*>(parts[i].data()), parts[i].size()});
    std::size_t at = 0;  // the first part not yet written whole
    while (at < io.size()) {
      const ssize_t n = ::writev(fd_, io.data() + at, static_cast<int>(io.size() - at));
      if (n < 0) {
        if (errno == EINTR) continue;
        err = describe_errno(errno, "cannot write file", path_);
        discard();
        return false;
      }
      // Steps over what was written; a part written in part keeps its rest.
      std::size_t left = static_cast<std::size_t>(n);
      while (at < io.size() && left >= io[at].iov_len) left -= io[at++].iov_len;
      if (left > 0) {
        io[at].iov_base = static_cast<char*>(io[at].iov_base) + left;
        io[at].iov_len -= left;
      }
    }
  }
  return true;
}

std::string AtomicFile::release_temp() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  released_ = !temp_.empty();
  return temp_;
}

bool AtomicFile::commit(std::string& err) { return finish(err, nullptr); }

bool AtomicFile::commit(std::string& err, std::string& replaced) { return finish(err, &replaced); }

bool AtomicFile::finish(std::string& err, std::string* replaced) {
  if (replaced != nullptr) replaced->clear();
  if (released_) {
    released_ = false;
    if (existed_) ::chmod(temp_.c_str(), static_cast<mode_t>(mode_));
  } else {
    if (fd_ < 0) {
      err = "cannot write file '" + path_ + "': not open";
      return false;
    }
    if (existed_) ::fchmod(fd_, static_cast<mode_t>(mode_));
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
      err = describe_errno(errno, "cannot write file", path_);
      discard();
      return false;
    }
  }
  // A second name keeps the replaced file from being freed by the rename.
  std::string kept;
  if (replaced != nullptr && existed_) {
    const auto [folder, base] = split_folder(target_);
    kept = temp_name(folder, base);
    if (::link(target_.c_str(), kept.c_str()) != 0) kept.clear();
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    err = describe_errno(errno, "cannot replace file", path_);
    if (!kept.empty()) ::unlink(kept.c_str());
    discard();
    return false;
  }
  temp_.clear();
  if (replaced != nullptr) *replaced = std::move(kept);
  return true;
}

void AtomicFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  released_ = false;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool copy_file(const std::string& from, const std::string& to, std::string& err) {
  if (refused(Operation::open_for_reading, from)) {
    err = describe_errno(EACCES, "cannot open file", from);
    return false;
  }
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) {
    err = describe_errno(errno, "cannot open file", from);
    return false;
  }
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? describe_errno(EISDIR, "cannot copy file", from)
                              : "cannot copy file '" + from + "': not a regular file";
    ::close(in);
    return false;
  }
  if (!check_write_target(to, err)) {
    ::close(in);
    return false;
  }
  ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
  const auto [folder, base] = split_folder(to);
  remove_leftovers(folder, base);
  const std::string temp = temp_name(folder, base);
  int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    err = describe_errno(errno, "cannot create file", to);
    ::close(in);
    return false;
  }
  auto fail = [&](int error, const char* what) {
    err = describe_errno(error, what, to);
    ::close(in);
    ::close(out);
    ::unlink(temp.c_str());
    return false;
  };
  bool done = false;
#ifdef __linux__
  // The kernel copies without bringing the bytes through this process.
  for (;;) {
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
    if (n > 0) continue;
    if (n == 0) {
      done = true;
      break;
    }
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
      return fail(errno, "cannot write file");
    // Not supported between these files: copy by hand from where it stopped.
    break;
  }
#endif
  if (!done) {
    char buffer[1 << 16];
    for (;;) {
      ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(errno, "cannot read file");
      }
      if (n == 0) break;
      for (ssize_t written = 0; written < n;) {
        ssize_t w = ::write(out, buffer + written, static_cast<std::size_t>(n - written));
        if (w < 0) {
          if (errno == EINTR) continue;
          return fail(errno, "cannot write file");
        }
        written += w;
      }
    }
  }
  ::fchmod(out, st.st_mode & 07777);
  ::close(in);
  if (::close(out) != 0) {
    err = describe_errno(errno, "cannot write file", to);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), to.c_str()) != 0) {
    err = describe_errno(errno, "cannot replace file", to);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool list_directory(const std::string& path, const std::function<void(std::string_view, EntryType)>& on_entry,
                    DirectoryId* id, std::string& err) {
  if (refused(Operation::list_directory, path)) {
    err = describe_errno(EACCES, "cannot list directory", path);
    return false;
  }
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) {
    err = describe_errno(errno, "cannot list directory", path);
    return false;
  }
  struct stat st {};
  if (id != nullptr && ::fstat(::dirfd(dir), &st) == 0) {
    id->device = static_cast<std::uint64_t>(st.st_dev);
    id->inode = static_cast<std::uint64_t>(st.st_ino);
  }
  for (;;) {
    errno = 0;
    struct dirent* e = ::readdir(dir);
    if (e == nullptr) {
      if (errno != 0) {
        int error = errno;
        ::closedir(dir);
        err = describe_errno(error, "cannot list directory", path);
        return false;
      }
      break;
    }
    const char* name = e->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    EntryType type = EntryType::unknown;
#ifdef DT_DIR
    switch (e->d_type) {
      case DT_DIR:
        type = EntryType::directory;
        break;
      case DT_LNK:
        type = EntryType::link;
        break;
      case DT_UNKNOWN:
        type = EntryType::unknown;
        break;
      default:
        type = EntryType::file;
        break;
    }
#endif
    on_entry(std::string_view(name), type);
  }
  ::closedir(dir);
  return true;
}

bool directory_id(const std::string& path, DirectoryId& id) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  return true;
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool is_terminal(int fd) { return ::isatty(fd) != 0; }

void use_utf8_console() {}

void ignore_broken_pipe() { ::signal(SIGPIPE, SIG_IGN); }

#else  // _WIN32

namespace {
bool process_alive(unsigned long id) {
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (h == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return running;
}
unsigned long current_process() { return static_cast<unsigned long>(GetCurrentProcessId()); }
}  // namespace

bool read_whole_file(const std::string& path, std::string& out, std::string& err, ReadAccess access) {
  out.clear();
  if (refused(access == ReadAccess::read_and_write ? Operation::open_for_writing : Operation::open_for_reading, path)) {
    err = describe_errno(
        EACCES, access == ReadAccess::read_and_write ? "cannot open file for writing" : "cannot open file", path);
    return false;
  }
  std::error_code ec;
  const fs::path p = to_path(path);
  if (!fs::is_regular_file(p, ec)) {
    err = "cannot read file '" + path + "': " + (ec ? ec.message() : std::string("not a regular file"));
    return false;
  }
  if (fs::file_size(p, ec) > max_read_size) {
    err = too_large(path);
    return false;
  }
  if (access == ReadAccess::read_and_write && !can_open_for_writing(path, err)) return false;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    err = "cannot open file '" + path + "'";
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    err = "cannot read file '" + path + "'";
    return false;
  }
  return true;
}

bool can_open_for_writing(const std::string& path, std::string& err) {
  if (refused(Operation::open_for_writing, path)) {
    err = describe_errno(EACCES, "cannot open file for writing", path);
    return false;
  }
  std::wstring wide = to_path(path).wstring();
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    err = "cannot open file for writing '" + path + "'";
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
    err = "cannot create file '" + path + "'";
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
      err = "cannot write file '" + path_ + "'";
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
    err = "cannot write file '" + path_ + "': not open";
    return false;
  }
  released_ = false;
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  if (!MoveFileExW(to_path(temp_).wstring().c_str(), to_path(target_).wstring().c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    err = "cannot replace file '" + path_ + "'";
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
    err = describe_errno(EACCES, "cannot open file", from);
    return false;
  }
  std::error_code ec;
  if (!fs::is_regular_file(to_path(from), ec)) {
    err = "cannot copy file '" + from + "': not a regular file";
    return false;
  }
  if (!check_write_target(to, err)) return false;
  const auto [folder, base] = split_folder(to);
  remove_leftovers(folder, base);
  fs::path temp = to_path(temp_name(folder, base));
  if (!fs::copy_file(to_path(from), temp, fs::copy_options::overwrite_existing, ec)) {
    err = "cannot copy file '" + from + "' to '" + to + "': " + ec.message();
    return false;
  }
  // A read-only copy from an earlier backup is replaced all the same.
  SetFileAttributesW(to_path(to).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExW(temp.wstring().c_str(), to_path(to).wstring().c_str(), MOVEFILE_REPLACE_EXISTING)) {
    fs::remove(temp, ec);
    err = "cannot replace file '" + to + "'";
    return false;
  }
  return true;
}

bool list_directory(const std::string& path, const std::function<void(std::string_view, EntryType)>& on_entry,
                    DirectoryId* id, std::string& err) {
  if (refused(Operation::list_directory, path)) {
    err = describe_errno(EACCES, "cannot list directory", path);
    return false;
  }
  std::error_code ec;
  fs::directory_iterator it(to_path(path), ec);
  if (ec) {
    err = "cannot list directory '" + path + "': " + ec.message();
    return false;
  }
  if (id != nullptr) directory_id(path, *id);
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    EntryType type = it->is_symlink(ec) ? EntryType::link
                     : it->is_directory(ec) ? EntryType::directory
                                            : EntryType::file;
    std::string name = it->path().filename().u8string();
    on_entry(name, type);
  }
  if (ec) {
    err = "cannot list directory '" + path + "': " + ec.message();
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

#endif  // _WIN32

AtomicFile::~AtomicFile() { discard(); }

bool make_folders(const std::string& path, std::string& err) {
  // Most calls find the folder there already, or only its last level missing.
  if (is_directory(path)) return true;
#ifndef _WIN32
  if (!path.empty() && ::mkdir(path.c_str(), 0777) == 0) return true;
#endif
  std::error_code ec;
  fs::create_directories(to_path(path), ec);
  if (ec || !is_directory(path)) {
    err = "cannot make folder '" + path + "': " + (ec ? ec.message() : std::string("a file is in the way"));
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
