// The Windows half of the platform layer: the wide-character calls of the
// Windows API on the UTF-8 paths of the toolkit. Failures are told with the
// same words as on POSIX: the system's error code is turned into the errno
// value of the same meaning.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform.h"
#include "platform_internal.h"

namespace fs = std::filesystem;

namespace platform {

using texts::FileStep;

namespace {

// The errno value that says what the Windows error `error` says, for the
// messages shared with POSIX. A file held open by another program (a sharing
// or lock violation) is "busy", not a refused permission.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    default:
      return EIO;
  }
}

// The message of the last Windows error, as describe_errno words it.
std::string describe_last_error(texts::FileStep what, const std::string& path) {
  return detail::describe_errno(errno_of(GetLastError()), what, path);
}

std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string narrow(const wchar_t* wide, std::size_t length) {
  if (length == 0) return std::string();
  const int size = static_cast<int>(length);
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

// The path in the form the wide calls take.
std::wstring wide_path(const std::string& path) { return widen(path); }

// Opens `path` for a look at what it is (links followed; folders too).
HANDLE open_for_query(const std::string& path) {
  return CreateFileW(wide_path(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// What `path` is once links are followed.
enum class Kind { missing, directory, file, other };

Kind kind_of(const std::string& path) {
  if (path.empty()) return Kind::missing;
  const DWORD attributes = GetFileAttributesW(wide_path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Kind::missing;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::directory : Kind::file;
  // A link: what it leads to.
  HANDLE h = open_for_query(path);
  if (h == INVALID_HANDLE_VALUE) return Kind::missing;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  if (!known) return Kind::other;
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::directory : Kind::file;
}

// Opens the existing file `path` for `access` (links followed), letting other
// programs read, write and rename it meanwhile. Refuses what is no disk file
// (a device such as "NUL", a pipe) with `err` filled, and a folder.
HANDLE open_existing(const std::string& path, DWORD access, texts::FileStep what, texts::FileStep what_not_regular,
                     std::string& err) {
  if (kind_of(path) == Kind::directory) {
    err = detail::describe_errno(EISDIR, what_not_regular, path);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = CreateFileW(wide_path(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    err = describe_last_error(what, path);
    return INVALID_HANDLE_VALUE;
  }
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    err = texts::file_failure(what_not_regular, path, texts::not_regular_file());
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

// True for a file with the read-only attribute, which is not written whoever
// asks. Checked before opening, for the systems that let an administrator
// open it all the same.
bool read_only_file(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide_path(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::uint64_t size_of(HANDLE h) {
  LARGE_INTEGER size{};
  return GetFileSizeEx(h, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

bool write_all(HANDLE h, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), std::size_t(1) << 30));
    DWORD written = 0;
    if (!WriteFile(h, data.data(), chunk, &written, nullptr) || written == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

// The attributes a replacement takes over from the file it replaces.
constexpr DWORD kept_attributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The console behind `stream`, or null when it is a file, a pipe or nothing.
HANDLE console_of(std::FILE* stream) {
  const int fd = _fileno(stream);
  if (fd < 0) return nullptr;
  HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  if (h == INVALID_HANDLE_VALUE || h == nullptr || !GetConsoleMode(h, &mode)) return nullptr;
  return h;
}

UINT console_code_page_before = 0;

void restore_console_code_page() {
  if (console_code_page_before != 0) SetConsoleOutputCP(console_code_page_before);
}

}  // namespace

namespace detail {
bool process_alive(unsigned long id) {
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (h == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return running;
}
unsigned long current_process() { return static_cast<unsigned long>(GetCurrentProcessId()); }
bool make_last_folder(const std::string& path) {
  return !path.empty() && CreateDirectoryW(wide_path(path).c_str(), nullptr) != 0;
}
}  // namespace detail

using namespace detail;

InputFile::~InputFile() { close(); }

void InputFile::close() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

bool InputFile::open(const std::string& path, std::string& err, ReadAccess access) {
  close();
  path_ = path;
  size_ = 0;
  read_ = 0;
  const bool update = access == ReadAccess::read_and_write;
  const texts::FileStep what = update ? FileStep::open_for_writing : FileStep::open;
  if (refused(update ? Operation::open_for_writing : Operation::open_for_reading, path)) {
    err = describe_errno(EACCES, what, path);
    return false;
  }
  if (update && read_only_file(path)) {
    err = describe_errno(EACCES, what, path);
    return false;
  }
  HANDLE h = open_existing(path, update ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, what, FileStep::read, err);
  if (h == INVALID_HANDLE_VALUE) return false;
  const std::uint64_t size = size_of(h);
  if (size > max_read_size) {
    CloseHandle(h);
    err = too_large(path);
    return false;
  }
  handle_ = h;
  size_ = size;
  return true;
}

bool InputFile::read(char* buffer, std::size_t room, std::size_t& got, std::string& err) {
  got = 0;
  if (handle_ == nullptr) return true;
  DWORD n = 0;
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(room, std::size_t(1) << 30));
  if (!ReadFile(static_cast<HANDLE>(handle_), buffer, want, &n, nullptr)) {
    err = describe_last_error(FileStep::read, path_);
    close();
    return false;
  }
  read_ += n;
  if (read_ > max_read_size) {  // grew while being read
    close();
    err = too_large(path_);
    return false;
  }
  got = n;
  return true;
}

bool can_open_for_writing(const std::string& path, std::string& err) {
  if (refused(Operation::open_for_writing, path)) {
    err = describe_errno(EACCES, FileStep::open_for_writing, path);
    return false;
  }
  if (read_only_file(path)) {
    err = describe_errno(EACCES, FileStep::open_for_writing, path);
    return false;
  }
  HANDLE h = CreateFileW(wide_path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    err = describe_last_error(FileStep::open_for_writing, path);
    return false;
  }
  CloseHandle(h);
  return true;
}

bool AtomicFile::open(const std::string& path, std::string& err) {
  discard();
  path_ = path;
  // Write through a link to the file it names, so the link stays a link.
  target_ = path;
  existed_ = false;
  mode_ = 0;
  if (!check_write_target(path, err)) return false;
  if (is_link(path)) {
    std::error_code ec;
    const fs::path real = fs::canonical(to_path(path), ec);
    if (!ec) target_ = real.u8string();
  }
  const DWORD attributes = GetFileAttributesW(wide_path(target_).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    existed_ = true;
    mode_ = attributes & kept_attributes;
    if (!can_open_for_writing(target_, err)) return false;
  }
  const auto [folder, base] = split_folder(target_);
  remove_leftovers(folder, base);
  temp_ = temp_name(folder, base);
  HANDLE h =
      CreateFileW(wide_path(temp_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    err = describe_last_error(FileStep::create, path);
    temp_.clear();
    return false;
  }
  handle_ = h;
  return true;
}

bool AtomicFile::write(std::string_view data, std::string& err) {
  if (handle_ == nullptr) {
    err = texts::file_failure(FileStep::write, path_, texts::file_not_open());
    return false;
  }
  if (!write_all(static_cast<HANDLE>(handle_), data)) {
    err = describe_last_error(FileStep::write, path_);
    discard();
    return false;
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

bool AtomicFile::commit(std::string& err) { return finish(err, nullptr); }

bool AtomicFile::commit(std::string& err, std::string& replaced) { return finish(err, &replaced); }

bool AtomicFile::finish(std::string& err, std::string* replaced) {
  if (replaced != nullptr) replaced->clear();
  if (handle_ == nullptr && !released_) {
    err = texts::file_failure(FileStep::write, path_, texts::file_not_open());
    return false;
  }
  released_ = false;
  if (handle_ != nullptr) {
    HANDLE h = static_cast<HANDLE>(handle_);
    handle_ = nullptr;
    if (!CloseHandle(h)) {
      err = describe_last_error(FileStep::write, path_);
      discard();
      return false;
    }
  }
  if (existed_ && mode_ != 0) SetFileAttributesW(wide_path(temp_).c_str(), mode_);
  // A second name keeps the replaced file from going with the rename.
  std::string kept;
  if (replaced != nullptr && existed_) {
    const auto [folder, base] = split_folder(target_);
    kept = temp_name(folder, base);
    if (!CreateHardLinkW(wide_path(kept).c_str(), wide_path(target_).c_str(), nullptr)) kept.clear();
  }
  if (!MoveFileExW(wide_path(temp_).c_str(), wide_path(target_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    err = describe_last_error(FileStep::replace, path_);
    if (!kept.empty()) DeleteFileW(wide_path(kept).c_str());
    discard();
    return false;
  }
  temp_.clear();
  if (replaced != nullptr) *replaced = std::move(kept);
  return true;
}

void AtomicFile::discard() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  released_ = false;
  if (!temp_.empty()) DeleteFileW(wide_path(temp_).c_str());
  temp_.clear();
}

bool copy_file(const std::string& from, const std::string& to, std::string& err) {
  if (refused(Operation::open_for_reading, from)) {
    err = describe_errno(EACCES, FileStep::open, from);
    return false;
  }
  HANDLE in = open_existing(from, GENERIC_READ, FileStep::open, FileStep::copy, err);
  if (in == INVALID_HANDLE_VALUE) return false;
  CloseHandle(in);
  if (!check_write_target(to, err)) return false;
  const auto [folder, base] = split_folder(to);
  remove_leftovers(folder, base);
  const std::string temp = temp_name(folder, base);
  // The copy takes the source's attributes, the read-only one among them.
  if (!CopyFileW(wide_path(from).c_str(), wide_path(temp).c_str(), TRUE)) {
    err = describe_last_error(FileStep::write, to);
    DeleteFileW(wide_path(temp).c_str());
    return false;
  }
  // Its times are those of the copying, as on POSIX.
  HANDLE h = CreateFileW(wide_path(temp).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    SetFileTime(h, nullptr, &now, &now);
    CloseHandle(h);
  }
  // A read-only file at `to`, such as the copy of an earlier backup, is
  // replaced all the same; it keeps its attribute when the replacing fails.
  const std::wstring target = wide_path(to);
  const DWORD before = GetFileAttributesW(target.c_str());
  const bool read_only = before != INVALID_FILE_ATTRIBUTES && (before & FILE_ATTRIBUTE_READONLY) != 0;
  if (read_only) SetFileAttributesW(target.c_str(), before & ~FILE_ATTRIBUTE_READONLY);
  if (!MoveFileExW(wide_path(temp).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    err = describe_last_error(FileStep::replace, to);
    if (read_only) SetFileAttributesW(target.c_str(), before);
    SetFileAttributesW(wide_path(temp).c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(wide_path(temp).c_str());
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
  const std::string folder = path.empty() ? std::string(".") : path;
  if (kind_of(folder) == Kind::file) {
    err = describe_errno(ENOTDIR, FileStep::list_folder, path);
    return false;
  }
  std::wstring pattern = wide_path(folder);
  if (pattern.back() != L'/' && pattern.back() != L'\\') pattern += L'/';
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    err = describe_last_error(FileStep::list_folder, path);
    return false;
  }
  if (id != nullptr) directory_id(folder, *id);
  for (;;) {
    const wchar_t* name = found.cFileName;
    const bool dots = name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
    if (!dots) {
      const DWORD a = found.dwFileAttributes;
      const bool link = (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && (found.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
                                                                    found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
      const EntryType type = link                                  ? EntryType::link
                             : (a & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryType::directory
                                                                   : EntryType::file;
      on_entry(narrow(name, std::wcslen(name)), type);
    }
    if (!FindNextFileW(find, &found)) {
      const DWORD error = GetLastError();
      FindClose(find);
      if (error == ERROR_NO_MORE_FILES) return true;
      err = describe_errno(errno_of(error), FileStep::list_folder, path);
      return false;
    }
  }
}

bool directory_id(const std::string& path, DirectoryId& id) {
  if (path.empty()) return false;
  HANDLE h = open_for_query(path);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  id.device = info.dwVolumeSerialNumber;
  id.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

bool is_directory(const std::string& path) { return kind_of(path) == Kind::directory; }

bool exists(const std::string& path) { return kind_of(path) != Kind::missing; }

bool is_terminal(int fd) {
  HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode) != 0;
}

void use_utf8_console() {
  // Bytes go out as written: no line ends turned into CR LF on a file or pipe.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // For what is printed other than through write_text; the console gets its
  // own code page back when the program ends.
  if (console_code_page_before == 0 && (console_of(stdout) != nullptr || console_of(stderr) != nullptr)) {
    console_code_page_before = GetConsoleOutputCP();
    if (SetConsoleOutputCP(CP_UTF8))
      std::atexit(restore_console_code_page);
    else
      console_code_page_before = 0;
  }
}

bool write_text(std::FILE* stream, std::string_view text) {
  HANDLE console = console_of(stream);
  if (console == nullptr) {
    const bool whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && whole;
  }
  std::fflush(stream);
  const std::wstring wide = widen(text);
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    if (!WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    // Cannot happen with a command line from the system; keep what the C
    // runtime made of it.
    std::vector<std::string> args;
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) args.emplace_back(argv[i]);
    return args;
  }
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) args.push_back(narrow(wide[i], std::wcslen(wide[i])));
  LocalFree(wide);
  return args;
}

// Windows has no SIGPIPE: a write to a closed pipe fails with an error.
void ignore_broken_pipe() {}

}  // namespace platform
