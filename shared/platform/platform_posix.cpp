// The POSIX half of the platform layer.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform.h"
#include "platform_internal.h"

namespace fs = std::filesystem;

namespace platform {

namespace detail {
// Signal 0 delivers nothing and only asks whether the process could be signalled; EPERM means that
// it exists but belongs to someone else, so it counts as running. The range test comes first
// because kill takes 0 and negative ids as process groups: the ten digits that remove_leftovers
// accepts can spell 9999999999, which does not fit a pid_t.
bool process_alive(unsigned long id) {
  return id != 0 && id <= 0x7fffffffUL && (::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}
unsigned long current_process() { return static_cast<unsigned long>(::getpid()); }
// Also false when the folder exists already or a level above it is missing; make_folders then
// sorts these cases out.
bool make_last_folder(const std::string& path) { return !path.empty() && ::mkdir(path.c_str(), 0777) == 0; }
}  // namespace detail

using namespace detail;
using texts::FileStep;

InputFile::~InputFile() { close(); }

// Resetting `fd_` lets open, a failed read and the destructor all call this in turn. A number
// closed twice could by then belong to a file another thread has opened.
void InputFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// The object can be used again for another file. `fd_` is set only once every check has passed, so
// each earlier return closes the local `fd` itself.
bool InputFile::open(const std::string& path, std::string& err, ReadAccess access) {
  close();
  path_ = path;
  size_ = 0;
  read_ = 0;
  const bool update = access == ReadAccess::read_and_write;
  if (refused(update ? Operation::open_for_writing : Operation::open_for_reading, path)) {
    err = describe_errno(EACCES, update ? FileStep::open_for_writing : FileStep::open, path);
    return false;
  }
  // Not blocking, so that a FIFO is refused below instead of waiting for a writer.
  int fd = ::open(path.c_str(), (update ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err = describe_errno(errno, update ? FileStep::open_for_writing : FileStep::open, path);
    return false;
  }
  // Only regular files are read (a link is followed to what it names).
  struct stat st {};
  // Asks the open descriptor, not the path, so the file checked is the file read even if the path
  // is renamed in between.
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    // Saved before the close below, which may change errno.
    const int e = errno;
    ::close(fd);
    err = !stated               ? describe_errno(e, FileStep::read, path)
          : S_ISDIR(st.st_mode) ? describe_errno(EISDIR, FileStep::read, path)
                                : texts::file_failure(FileStep::read, path, texts::not_regular_file());
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > max_read_size) {
    ::close(fd);
    err = too_large(path);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

// One call makes one successful system read, so `got` may be less than `room` before the end is
// reached; only 0 means the end. A file that is not open reads as an empty one, also after a
// failure has closed it, so the caller has to heed the first false.
bool InputFile::read(char* buffer, std::size_t room, std::size_t& got, std::string& err) {
  got = 0;
  if (fd_ < 0) return true;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      close();
      err = describe_errno(e, FileStep::read, path_);
      return false;
    }
    read_ += static_cast<std::uint64_t>(n);
    if (read_ > max_read_size) {  // grew while being read
      close();
      err = too_large(path_);
      return false;
    }
    got = static_cast<std::size_t>(n);
    return true;
  }
}

// Neither O_CREAT nor O_TRUNC is given: a missing file is a failure, and the content of an
// existing one stays as it is.
bool can_open_for_writing(const std::string& path, std::string& err) {
  if (refused(Operation::open_for_writing, path)) {
    err = describe_errno(EACCES, FileStep::open_for_writing, path);
    return false;
  }
  // Not blocking: a FIFO without a reader fails at once instead of hanging.
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err = describe_errno(errno, FileStep::open_for_writing, path);
    return false;
  }
  ::close(fd);
  return true;
}

// Every check of the target comes before the temporary file is created, so a refusal leaves
// nothing behind. A write still pending in this object is dropped first.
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
    // Resolves a whole chain of links, so that the temporary file is made in the folder of the
    // final file; rename works only within one file system.
    fs::path real = fs::canonical(to_path(path), ec);
    if (!ec) target_ = real.string();
    // Replaces what lstat said of the link, so the type and the bits below are those of the file
    // it names.
    found = ::stat(target_.c_str(), &st);
  }
  if (found == 0) {
    if (!S_ISREG(st.st_mode)) {  // a folder, FIFO, device or socket, or a link to one
      err = not_replaceable(path, S_ISDIR(st.st_mode));
      return false;
    }
    existed_ = true;
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 becomes 0644.
    mode_ = st.st_mode & 07777;
    // Rename needs write permission on the folder only, so without this test a write-protected
    // file would be replaced.
    if (!can_open_for_writing(target_, err)) return false;
  }

  const auto [folder, base] = split_folder(target_);
  remove_leftovers(folder, base);
  temp_ = temp_name(folder, base);

  // While it stands in for an existing file, the temporary file is open to its owner alone; finish
  // gives it the target's bits. A new file gets 0666 less the umask and keeps that. O_EXCL refuses
  // a name that is already taken.
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed_ ? 0600 : 0666);
  if (fd_ < 0) {
    err = describe_errno(errno, FileStep::create, path);
    // Keeps discard from removing a file that this object did not create.
    temp_.clear();
    return false;
  }
  return true;
}

bool AtomicFile::write(std::string_view data, std::string& err) {
  if (fd_ < 0) {
    err = texts::file_failure(FileStep::write, path_, texts::file_not_open());
    return false;
  }
  const char* p = data.data();
  std::size_t left = data.size();
  // A write may take only part of the data: of 100 bytes with 60 taken, the next round offers the
  // remaining 40.
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = describe_errno(errno, FileStep::write, path_);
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
    err = texts::file_failure(FileStep::write, path_, texts::file_not_open());
    return false;
  }
  constexpr std::size_t batch = 1024;  // the least IOV_MAX allows
  std::vector<struct iovec> io;
  io.reserve(std::min(batch, parts.size()));
  // 2500 parts go out in batches starting at 0, 1024 and 2048, the last one with 452 parts. Empty
  // parts are left out, so a batch of nothing else makes no call.
  for (std::size_t first = 0; first < parts.size(); first += batch) {
    io.clear();
    for (std::size_t i = first; i < std::min(parts.size(), first + batch); ++i)
      if (!parts[i].empty()) io.push_back({const_cast<char*>(parts[i].data()), parts[i].size()});
    std::size_t at = 0;  // the first part not yet written whole
    while (at < io.size()) {
      const ssize_t n = ::writev(fd_, io.data() + at, static_cast<int>(io.size() - at));
      if (n < 0) {
        if (errno == EINTR) continue;
        err = describe_errno(errno, FileStep::write, path_);
        discard();
        return false;
      }
      // Steps over what was written; a part written in part keeps its rest.
      std::size_t left = static_cast<std::size_t>(n);
      while (at < io.size() && left >= io[at].iov_len) left -= io[at++].iov_len;
      // With parts of 10, 20 and 30 bytes and 25 written, the first is stepped over and 15 are
      // left. The second then starts 15 bytes further on with 5 to go, and the next call begins
      // there.
      if (left > 0) {
        io[at].iov_base = static_cast<char*>(io[at].iov_base) + left;
        io[at].iov_len -= left;
      }
    }
  }
  return true;
}

// From here on write fails as not open, and finish works on the file by name. The name still
// belongs to this object: without a commit, discard removes the file.
std::string AtomicFile::release_temp() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  released_ = !temp_.empty();
  return temp_;
}

bool AtomicFile::commit(std::string& err) { return finish(err, nullptr); }

bool AtomicFile::commit(std::string& err, std::string& replaced) { return finish(err, &replaced); }

// The order matters: bits, close, second name, rename. Some write errors show only at close, and
// at that point the target is still the old file.
bool AtomicFile::finish(std::string& err, std::string* replaced) {
  if (replaced != nullptr) replaced->clear();
  if (released_) {
    released_ = false;
    if (existed_) ::chmod(temp_.c_str(), static_cast<mode_t>(mode_));
  } else {
    if (fd_ < 0) {
      err = texts::file_failure(FileStep::write, path_, texts::file_not_open());
      return false;
    }
    if (existed_) ::fchmod(fd_, static_cast<mode_t>(mode_));
    // Forgotten before the close, so that discard does not close the same number again when the
    // close fails.
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
      err = describe_errno(errno, FileStep::write, path_);
      discard();
      return false;
    }
  }
  // A second name keeps the replaced file from being freed by the rename.
  std::string kept;
  if (replaced != nullptr && existed_) {
    const auto [folder, base] = split_folder(target_);
    kept = temp_name(folder, base);
    // Where no hard link can be made, the replacement goes on and the caller gets an empty name.
    // The counter in temp_name keeps this name apart from `temp_`.
    if (::link(target_.c_str(), kept.c_str()) != 0) kept.clear();
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    err = describe_errno(errno, FileStep::replace, path_);
    if (!kept.empty()) ::unlink(kept.c_str());
    discard();
    return false;
  }
  // The name is gone after the rename; emptied, it leaves the destructor nothing to remove.
  temp_.clear();
  if (replaced != nullptr) *replaced = std::move(kept);
  return true;
}

// Can be repeated, since it empties what it gives up. `path_` stays, so that a later write can
// still name the file in its message.
void AtomicFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  released_ = false;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

// The target is never opened, unlike in AtomicFile::open, so its own permission bits do not stop
// the copy. The rename acts on `to` itself and not on what a link there names.
bool copy_file(const std::string& from, const std::string& to, std::string& err) {
  if (refused(Operation::open_for_reading, from)) {
    err = describe_errno(EACCES, FileStep::open, from);
    return false;
  }
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) {
    err = describe_errno(errno, FileStep::open, from);
    return false;
  }
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? describe_errno(EISDIR, FileStep::copy, from)
                              : texts::file_failure(FileStep::copy, from, texts::not_regular_file());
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
    err = describe_errno(errno, FileStep::create, to);
    ::close(in);
    return false;
  }
  // For failures while both files are open. The error arrives as a value because the calls in here
  // may change errno.
  auto fail = [&](int error, FileStep step) {
    err = describe_errno(error, step, to);
    ::close(in);
    ::close(out);
    ::unlink(temp.c_str());
    return false;
  };
  bool done = false;
#ifdef __linux__
  // The kernel copies without bringing the bytes through this process.
  for (;;) {
    // Null offsets make the kernel move both files' own positions. If it stops being supported
    // after 1 GiB, the loop below therefore carries on at that byte. The size is only the most one
    // call may copy.
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
    if (n > 0) continue;
    if (n == 0) {
      done = true;
      break;
    }
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
      return fail(errno, FileStep::write);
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
        return fail(errno, FileStep::read);
      }
      if (n == 0) break;
      for (ssize_t written = 0; written < n;) {
        ssize_t w = ::write(out, buffer + written, static_cast<std::size_t>(n - written));
        if (w < 0) {
          if (errno == EINTR) continue;
          return fail(errno, FileStep::write);
        }
        written += w;
      }
    }
  }
  ::fchmod(out, st.st_mode & 07777);
  ::close(in);
  // Checked before the rename, so that a late write error leaves the old target in place. `in` is
  // closed already, hence no call of `fail`.
  if (::close(out) != 0) {
    err = describe_errno(errno, FileStep::write, to);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), to.c_str()) != 0) {
    err = describe_errno(errno, FileStep::replace, to);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// An empty `path` lists the current folder, whereas is_directory and directory_id answer false for
// it. `on_entry` runs while the directory is open.
bool list_directory(const std::string& path, const std::function<void(std::string_view, EntryType)>& on_entry,
                    DirectoryId* id, std::string& err) {
  if (refused(Operation::list_directory, path)) {
    err = describe_errno(EACCES, FileStep::list_folder, path);
    return false;
  }
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) {
    err = describe_errno(errno, FileStep::list_folder, path);
    return false;
  }
  struct stat st {};
  // Taken from the open directory, so the identity is that of the folder being listed. If it
  // cannot be had, `id` stays unchanged and the listing goes on.
  if (id != nullptr && ::fstat(::dirfd(dir), &st) == 0) {
    id->device = static_cast<std::uint64_t>(st.st_dev);
    id->inode = static_cast<std::uint64_t>(st.st_ino);
  }
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared in each round because `on_entry` may have left a value in it.
    errno = 0;
    struct dirent* e = ::readdir(dir);
    if (e == nullptr) {
      if (errno != 0) {
        int error = errno;
        ::closedir(dir);
        err = describe_errno(error, FileStep::list_folder, path);
        return false;
      }
      break;
    }
    const char* name = e->d_name;
    // Skips exactly "." and ".."; names such as ".git" or "..a" are passed on.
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
    // The name lies in readdir's own storage, so a callback that needs it later has to copy it.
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

// A link that leads nowhere counts as missing, because stat follows it.
bool exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool is_terminal(int fd) { return ::isatty(fd) != 0; }

void use_utf8_console() {}

bool write_text(std::FILE* stream, std::string_view text) {
  const bool whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // The flush comes first so that it runs even after a short write; an error on buffered text may
  // show only here.
  return std::fflush(stream) == 0 && whole;
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) args.emplace_back(argv[i]);
  return args;
}

// Holds for the whole process; such a write then fails with EPIPE, which the caller sees as an
// ordinary error.
void ignore_broken_pipe() { ::signal(SIGPIPE, SIG_IGN); }
}  // namespace platform
