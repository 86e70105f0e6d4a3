/*
 * Forks and executes a program, polls it without blocking, and kills it; a process id that
 * child_running has reported as ended is already reaped and must not reach kill_child.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

int start_child(const std::vector<std::string>& args, const std::string& output_file) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

bool child_running(int pid, int& status) {
  int raw = 0;
  const pid_t r = ::waitpid(pid, &raw, WNOHANG);
  if (r == 0) return true;
  // A child whose execv failed shows up here as 127; one ended by a signal, or a failed waitpid,
  // gives -1.
  status = r == pid && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return false;
}

void kill_child(int pid) {
  ::kill(pid, SIGKILL);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
}

}  // namespace test_support
