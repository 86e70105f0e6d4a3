#include "test_support.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace test_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  fs::path p =
      fs::temp_directory_path() / ("skyglot-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(p);
  fs::create_directories(p);
  path_ = p.generic_u8string();
}

namespace {

// Sets the permission bits of `entry` unless it is a link: changing a link's
// bits would change those of what it leads to, which may lie outside the
// test's folder (as a link to a system file does). Failures are ignored.
void set_unless_link(const fs::directory_entry& entry, fs::perms perms, fs::perm_options how) {
  std::error_code ec;
  if (entry.is_symlink(ec) || ec) return;
  fs::permissions(entry.path(), perms, how, ec);
}

}  // namespace

TempDir::~TempDir() {
  std::error_code ec;
  // Folders made unreadable by a test must be opened up again to be removed.
  // The walk does not enter linked folders, and remove_all removes a link,
  // not what it leads to.
  const fs::path top = fs::u8path(path_);
  for (auto it = fs::recursive_directory_iterator(top, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    set_unless_link(*it, fs::perms::owner_all, fs::perm_options::add);
  }
  fs::remove_all(top, ec);
}

void write_text(const std::string& path, const std::string& content) {
  fs::path p = fs::u8path(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string read_text(const std::string& path) {
  std::ifstream in(fs::u8path(path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, std::string> file_snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  const fs::path top = fs::u8path(root);
  if (!fs::exists(top)) return files;
  for (const auto& e : fs::recursive_directory_iterator(top))
    if (e.is_regular_file()) files[fs::relative(e.path(), top).generic_u8string()] = read_text(e.path().u8string());
  return files;
}

std::string program_path(const std::string& name) { return std::string(SKYGLOT_BUILD_DIR) + "/bin/" + name; }

std::string shell_quoted(const std::string& text) { return "'" + text + "'"; }

int run_command(const std::string& command, const std::string& out_file, const std::string& err_file) {
  std::string full = command + " >'" + out_file + "' 2>'" + err_file + "'";
  int status = std::system(full.c_str());
#ifndef _WIN32
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
#else
  return status;
#endif
}

#ifndef _WIN32
std::string run_unprivileged(const std::function<std::string()>& body) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return cannot_drop_privileges;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    std::string text;
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      text = cannot_drop_privileges;
    else
      text = body();
    for (std::size_t done = 0; done < text.size();) {
      ssize_t n = ::write(pipe_fds[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text;
}
#endif

Refused::Refused(platform::Operation operation, std::vector<std::string> paths) {
  platform::set_fault_hook([operation, paths = std::move(paths)](platform::Operation op, const std::string& path) {
    return op == operation && std::find(paths.begin(), paths.end(), path) != paths.end();
  });
}

Refused::~Refused() { platform::set_fault_hook(nullptr); }

void open_to_everyone(const std::string& path) {
  std::error_code ec;
  const fs::directory_entry top(fs::u8path(path), ec);
  if (ec || top.is_symlink(ec)) return;  // a walk would start in what it leads to
  set_unless_link(top, fs::perms::all, fs::perm_options::replace);
  for (auto it = fs::recursive_directory_iterator(fs::u8path(path), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    set_unless_link(*it, fs::perms::all, fs::perm_options::replace);
}

}  // namespace test_support
