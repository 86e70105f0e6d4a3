// packsaver                       the backup, with message boxes and pickers
// packsaver --answers FILE        the backup, scripted
// packsaver --restore ...         the restore (restore_arguments.h)
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "packsaver.h"
#include "platform/platform.h"
#include "restore_arguments.h"
#include "restore_run.h"
#include "tool_io/run_guard.h"
#include "tool_io/scripted_dialogs.h"
#include "tool_io/tool_main.h"

namespace {

void print_error_line(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// The restore without a window system: answers from the file, or none needed.
int scripted_restore(const RestoreArguments& arguments) {
  platform::ignore_broken_pipe();
  platform::use_utf8_console();
  Console console(stdout, platform::is_terminal(1));
  return run_guarded(
      [&] {
        std::vector<std::string> answers;
        if (!arguments.answers_file.empty()) {
          std::string text, err;
          if (!platform::read_whole_file(arguments.answers_file, text, err)) {
            print_error_line("packsaver: cannot read answers file \"" + arguments.answers_file + "\": " + err);
            return 2;
          }
          answers = split_answer_lines(text);
        }
        ScriptedDialogs dialogs(std::move(answers), console, stderr);
        return run_tool([&](Dialogs& d, Console& c) { return run_packsaver_restore(arguments.request, d, c); }, dialogs,
                        console, print_error_line);
      },
      console, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) != "--restore") return tool_main(argc, argv, "packsaver", run_packsaver);

  RestoreArguments arguments;
  std::string err;
  if (!parse_restore_arguments(std::vector<std::string>(argv + 1, argv + argc), arguments, err)) {
    print_error_line(err + "\n" + kRestoreUsage);
    return 2;
  }
  if (restore_is_scripted(arguments)) return scripted_restore(arguments);
  // With message boxes and pickers: the common main with no arguments.
  char* program_only[] = {argv[0], nullptr};
  return tool_main(1, program_only, "packsaver",
                   [&](Dialogs& d, Console& c) { return run_packsaver_restore(arguments.request, d, c); });
}
