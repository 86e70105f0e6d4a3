// Child processes for tests that run a program and kill it: the few process
// calls, kept in one place.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// Starts the program `args[0]` with `args`, standard output and standard
// error going to `output_file`. Returns its process id, or -1.
int start_child(const std::vector<std::string>& args, const std::string& output_file);

// True while the child runs; once it has ended, false and `status` holds its
// exit status (-1 when it was killed).
bool child_running(int pid, int& status);

// Kills the child with SIGKILL and waits for it.
void kill_child(int pid);

}  // namespace test_support
