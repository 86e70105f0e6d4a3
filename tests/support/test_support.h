// Helpers shared by the tests: a temporary folder that cleans up after
// itself, and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace test_support {

// A fresh, empty folder below the system's temporary folder, removed with
// everything in it when the object goes. A link inside is removed as a link:
// what it leads to keeps its content and its permission bits.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder path with "/" separators.
  const std::string& path() const { return path_; }
  // path() + "/" + relative
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// Writes `content` to `path`, creating missing folders.
void write_text(const std::string& path, const std::string& content);
// The whole content of `path` ("" when it cannot be read).
std::string read_text(const std::string& path);

// Every regular file below `root` (links followed): path relative to `root`,
// with "/" between folders → content. Empty when `root` does not exist.
std::map<std::string, std::string> file_snapshot(const std::string& root);

// The absolute path of a built program of this project, from the directory of
// the running test binary's build tree (CMake passes it in as a define).
std::string program_path(const std::string& name);

// `text` in single quotes, for a command line (the tests' paths hold no
// single quote).
std::string shell_quoted(const std::string& text);

// Runs `command` with /bin/sh, returns its exit status; standard output and
// standard error go to the given files.
int run_command(const std::string& command, const std::string& out_file, const std::string& err_file);

// Runs `body` in a child process as an unprivileged user when the tests run
// as root (root reads and writes files whatever their permission bits), and
// returns the text `body` returned, or `cannot_drop_privileges`.
std::string run_unprivileged(const std::function<std::string()>& body);
inline constexpr const char* cannot_drop_privileges = "cannot drop privileges";

// While it lives, the platform layer refuses `operation` on each of `paths`
// as if permission were denied (platform::set_fault_hook), on every machine
// and also for root. One at a time.
class Refused {
 public:
  Refused(platform::Operation operation, std::vector<std::string> paths);
  ~Refused();
  Refused(const Refused&) = delete;
  Refused& operator=(const Refused&) = delete;
};

// Opens `path` and everything below it to every user, so that an
// unprivileged child can work in a tree the tests made as root. Links are
// left alone, and so is what they lead to.
void open_to_everyone(const std::string& path);

}  // namespace test_support
