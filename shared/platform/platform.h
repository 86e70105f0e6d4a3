// The operating-system facilities the toolkit needs, behind plain functions.
//
// Paths are UTF-8 texts with "/" as separator. Everything platform-specific
// (listing, file identity, atomic replacement, terminal, command line) lives in
// this folder only: platform.cpp, platform_posix.cpp and platform_windows.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How a file is opened for a whole read.
enum class ReadAccess {
  read,            // for reading only
  read_and_write,  // for reading and writing: a file that cannot be written is not read either
};

// The most one whole-file read takes: 256 MiB, far above any language file
// or collection, and small enough that a mistaken path can never exhaust
// memory.
inline constexpr std::uint64_t max_read_size = std::uint64_t(256) << 20;

// Reads the whole file at `path` into `out`. Only a regular file is read (a
// link is followed to its file); a directory, FIFO, device or socket fails at
// once, without waiting, and so does a file of more than `max_read_size`
// bytes. Returns false and fills `err` with a readable reason when the file
// cannot be opened or read.
bool read_whole_file(const std::string& path, std::string& out, std::string& err, ReadAccess access = ReadAccess::read);

// A file read from its start to its end piece by piece, opened and checked
// as read_whole_file opens and checks it, so that a large file can be worked
// on while it is read instead of being held whole. More than
// `max_read_size` bytes in all is a failure, as for read_whole_file.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // False, with `err`, when read_whole_file would fail to open `path`.
  bool open(const std::string& path, std::string& err, ReadAccess access = ReadAccess::read);
  // The size the file had when it was opened.
  std::uint64_t size() const { return size_; }
  // Reads up to `room` bytes into `buffer`; `got` is 0 at the end of the
  // file. False, with `err`, when the reading fails; the file is then closed.
  bool read(char* buffer, std::size_t room, std::size_t& got, std::string& err);

 private:
  void close();

  std::string path_;
  std::uint64_t size_ = 0;
  std::uint64_t read_ = 0;  // bytes read so far
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// The start of the names of the temporary files that writes of a file
// named `base` use: ".sgtmp-", eight hexadecimal digits derived from `base`,
// and "-".
std::string temp_name_prefix(const std::string& base);

// Opens an existing file for writing without changing it, then closes it.
// True when the file could be opened that way. Used where a file that cannot
// be written must not be read either.
bool can_open_for_writing(const std::string& path, std::string& err);

// True when a write may put a new file at `path`: nothing is there yet, or a
// regular file (also at the end of a link). A folder, FIFO, device or socket,
// or a link that leads to one, is refused with `err` saying which: a rename
// over it would put a plain file in its place and what was written would go
// nowhere. The writes below make this check themselves.
bool check_write_target(const std::string& path, std::string& err);

// Replaces the file at `path` with `data`: the full text goes to a temporary
// file in the same folder, which then takes the target's place by rename,
// keeping the target's permission bits. Only a regular file is replaced
// (check_write_target); through a link, the file it names. A crash or kill
// in the middle leaves either the old file or the new one, and possibly the
// temporary file. A temporary name never holds any part of the target's
// name: it is `temp_name_prefix(base name)` followed by the process id, "-"
// and a counter (under 40 bytes), and each later write of the same target
// first removes those of its temporary files whose process has ended. An
// existing target that cannot be opened for writing is a failure and stays
// untouched, as does a missing folder. Returns false and fills `err` on
// failure.
bool write_file_atomically(const std::string& path, std::string_view data, std::string& err);

// The same replacement for text produced piece by piece: `open` checks the
// target and creates the temporary file, `write` appends, `commit` puts the
// new file in the target's place. Until `commit` succeeds the target is
// untouched; a writer dropped without commit removes its temporary file.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool open(const std::string& path, std::string& err);
  bool write(std::string_view data, std::string& err);
  // Appends the parts one after the other, in as few system calls as the
  // system allows.
  bool write(const std::vector<std::string_view>& parts, std::string& err);
  bool commit(std::string& err);
  // The same, but the file replaced stays, under a temporary name given in
  // `replaced` (empty when nothing was replaced or it could not be kept), for
  // the caller to remove with remove_replaced when it suits: giving back a
  // large file's room takes about as long as writing it. Left behind by a
  // killed process, it goes with a later write of the same target like any
  // temporary file.
  bool commit(std::string& err, std::string& replaced);

  // For a library that writes a file only by name: after `open`, closes this
  // object's handle and returns the temporary file's path for the library to
  // overwrite; `commit` then puts that file in the target's place as usual.
  std::string release_temp();

  // The path as given to `open`.
  const std::string& path() const { return path_; }

 private:
  void discard();
  bool finish(std::string& err, std::string* replaced);

  std::string path_;    // as the caller named it, for messages
  std::string target_;  // the file that gets replaced (a link resolved)
  std::string temp_;
  bool existed_ = false;
  bool released_ = false;  // the temporary file is written by someone else
  unsigned mode_ = 0;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// Removes a file kept by AtomicFile::commit; failures are ignored.
void remove_replaced(const std::string& path);

// Makes the folder `path` and every missing folder above it; folders that
// exist already are fine. False, with `err` filled, when that fails.
bool make_folders(const std::string& path, std::string& err);

// Copies the file `from` to `to` byte for byte, with its permission bits
// (so a read-only file gives a read-only copy); the timestamps are those of
// the copying. An existing `to` is replaced, also a read-only one, by way of
// a temporary file named as for `write_file_atomically` and a rename, so a
// killed copy never leaves half a file; a link at `to` is replaced by the
// copy. Only a regular `from` is copied, and only onto nothing or a regular
// file (check_write_target).
bool copy_file(const std::string& from, const std::string& to, std::string& err);

// The kind of a directory entry as far as the listing tells it.
enum class EntryType : std::uint8_t {
  directory,  // a real directory
  file,       // a regular file or anything else that is neither link nor directory
  link,       // a symbolic link; what it points to is not known yet
  unknown,    // the listing did not say
};

// Identity of a directory on its device, for guarding against link cycles.
struct DirectoryId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const DirectoryId& o) const { return device == o.device && inode == o.inode; }
};

// Lists the entries of the directory `path` in the order the platform returns
// them, without "." and "..", calling `on_entry(name, type)` for each. When
// `id` is not null it receives the directory's identity. Returns false and
// fills `err` when the directory cannot be opened or read; entries already
// passed stay passed.
bool list_directory(const std::string& path, const std::function<void(std::string_view name, EntryType type)>& on_entry,
                    DirectoryId* id, std::string& err);

// The identity of the directory `path` (links followed). False when there is
// no such directory.
bool directory_id(const std::string& path, DirectoryId& id);

// True when `path` is a directory, following links. False for anything else,
// including a path that does not exist.
bool is_directory(const std::string& path);

// True when the file or directory exists (links followed).
bool exists(const std::string& path);

// True when `path` itself is a symbolic link, whatever it leads to (the link
// is not followed). False for anything else, including a path that does not
// exist or cannot be checked.
bool is_link(const std::string& path);

// The size in bytes of the regular file at `path` (links followed). False
// for anything else: no such file, a folder, a FIFO, a device, or a file
// that cannot be checked.
bool file_size(const std::string& path, std::uint64_t& size);

// True when the folder or file `inner` is `outer` or lies below it, both
// taken as absolute paths with links resolved as far as they exist (so a
// folder not made yet is placed where it would be made). False when either
// is empty.
bool lies_within(const std::string& inner, const std::string& outer);

// True when the given standard stream (1 = output, 2 = error) is a terminal.
bool is_terminal(int fd);

// Prepares standard output and standard error for UTF-8 text (switches a
// Windows console to UTF-8 until the program ends; nothing elsewhere).
void use_utf8_console();

// Writes the UTF-8 `text` to `stream` and flushes it. A Windows console is
// given the text as wide characters, so that it shows Chinese whatever its
// code page; a file or a pipe, and every stream elsewhere, gets the bytes
// unchanged. False when the text could not be written whole.
bool write_text(std::FILE* stream, std::string_view text);

// The program's command line as UTF-8 texts, the program's name first. On
// Windows it is read from the wide command line, so that a Chinese path given
// as an argument arrives whole whatever the system's code page; elsewhere it
// is `argv` as given. Every program's main takes its arguments from here.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Makes a write to a closed pipe or socket fail with an error instead of
// ending the program (SIGPIPE ignored), so that a tool whose output is gone,
// as in `tool | head -1`, still finishes its work. Called first by every main.
void ignore_broken_pipe();

// Milliseconds from a steady clock.
std::int64_t steady_milliseconds();

// A fault put in by a test, as leveldb's test environment does: the error
// paths of the callers run on every machine, also where a test cannot take
// a permission away (as root). Never used by the programs.
enum class Operation {
  open_for_reading,  // read_whole_file with ReadAccess::read, copy_file (its source)
  open_for_writing,  // read_whole_file with ReadAccess::read_and_write, can_open_for_writing
  list_directory,    // list_directory
};
// True when `operation` on `path` is to fail as if permission were denied:
// the function gives its usual message for that reason and touches nothing.
using FaultHook = std::function<bool(Operation operation, const std::string& path)>;
// Puts `hook` in place for the whole process; an empty one removes it.
// REQUIRES: no other thread uses this layer while the hook changes.
void set_fault_hook(FaultHook hook);

}  // namespace platform
