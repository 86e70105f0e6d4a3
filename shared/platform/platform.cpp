// The one place with operating-system specific code. POSIX and Windows
// branches; everything else in the toolkit uses std::filesystem or these
// functions.
#include "platform.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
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

}  // namespace

#ifndef _WIN32

bool read_whole_file(const std::string& path, std::string& out, std::string& err) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = describe_errno(errno, "cannot open file", path);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    err = describe_errno(EISDIR, "cannot read file", path);
    return false;
  }
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      err = describe_errno(e, "cannot read file", path);
      return false;
    }
    if (n == 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool can_open_for_writing(const std::string& path, std::string& err) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    err = describe_errno(errno, "cannot open file for writing", path);
    return false;
  }
  ::close(fd);
  return true;
}

bool write_file_atomically(const std::string& path, std::string_view data, std::string& err) {
  // Write through a link to the file it names, so the link stays a link.
  std::string target = path;
  {
    std::error_code ec;
    if (fs::is_symlink(to_path(path), ec)) {
      fs::path real = fs::canonical(to_path(path), ec);
      if (!ec) target = real.string();
    }
  }
  mode_t mode = 0666;
  bool existed = false;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      err = describe_errno(EISDIR, "cannot write file", path);
      return false;
    }
    existed = true;
    mode = st.st_mode & 07777;
    if (!can_open_for_writing(target, err)) return false;
  }

  static std::atomic<unsigned> counter{0};
  std::string::size_type slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = folder + "." + base + ".tmp" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1));

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed ? 0600 : 0666);
  if (fd < 0) {
    err = describe_errno(errno, "cannot create file", path);
    return false;
  }
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      err = describe_errno(e, "cannot write file", path);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (existed) ::fchmod(fd, mode);
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    err = describe_errno(e, "cannot write file", path);
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    err = describe_errno(e, "cannot replace file", path);
    return false;
  }
  return true;
}

bool list_directory(const std::string& path,
                    const std::function<void(std::string_view, EntryType)>& on_entry, DirectoryId& id,
                    std::string& err) {
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) {
    err = describe_errno(errno, "cannot list directory", path);
    return false;
  }
  struct stat st {};
  if (::fstat(::dirfd(dir), &st) == 0) {
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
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
      case DT_DIR: type = EntryType::directory; break;
      case DT_LNK: type = EntryType::link; break;
      case DT_UNKNOWN: type = EntryType::unknown; break;
      default: type = EntryType::file; break;
    }
#endif
    on_entry(std::string_view(name), type);
  }
  ::closedir(dir);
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

#else  // _WIN32

bool read_whole_file(const std::string& path, std::string& out, std::string& err) {
  out.clear();
  std::ifstream in(to_path(path), std::ios::binary);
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
  std::wstring wide = to_path(path).wstring();
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    err = "cannot open file for writing '" + path + "'";
    return false;
  }
  CloseHandle(h);
  return true;
}

bool write_file_atomically(const std::string& path, std::string_view data, std::string& err) {
  std::error_code ec;
  fs::path target = to_path(path);
  bool existed = fs::exists(target, ec);
  if (existed && !can_open_for_writing(path, err)) return false;
  static std::atomic<unsigned> counter{0};
  fs::path temp = target;
  temp += to_path(".tmp" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      err = "cannot create file '" + path + "'";
      return false;
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      err = "cannot write file '" + path + "'";
      return false;
    }
  }
  if (!MoveFileExW(temp.wstring().c_str(), target.wstring().c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    fs::remove(temp, ec);
    err = "cannot replace file '" + path + "'";
    return false;
  }
  return true;
}

bool list_directory(const std::string& path,
                    const std::function<void(std::string_view, EntryType)>& on_entry, DirectoryId& id,
                    std::string& err) {
  std::error_code ec;
  fs::directory_iterator it(to_path(path), ec);
  if (ec) {
    err = "cannot list directory '" + path + "': " + ec.message();
    return false;
  }
  id = DirectoryId{0, std::hash<std::string>{}(fs::canonical(to_path(path), ec).u8string())};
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

#endif  // _WIN32

std::int64_t steady_milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace platform
