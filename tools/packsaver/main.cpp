// packsaver                       the backup, with message boxes and pickers
// packsaver --answers FILE        the backup, scripted
// packsaver --restore ...         the restore (restore_arguments.h)
#include <string>
#include <vector>

#include "console/console.h"
#include "packsaver.h"
#include "platform/platform.h"
#include "restore_arguments.h"
#include "restore_run.h"
#include "texts/texts.h"
#include "tool_io/scripted_dialogs.h"
#include "tool_io/scripted_main.h"
#include "tool_io/tool_main.h"

namespace {

// The restore without a window system: answers from the file, or none needed.
int scripted_restore(const RestoreArguments& arguments) {
  return guarded_tool_main([&](Console& console) {
    std::vector<std::string> answers;
    if (!arguments.answers_file.empty()) {
      std::string text, err;
      if (!platform::read_whole_file(arguments.answers_file, text, err)) {
        print_error_line(texts::tool_io::answers_file_unreadable("packsaver", err));
        return 2;
      }
      answers = split_answer_lines(text);
    }
    ScriptedDialogs dialogs(std::move(answers), console, stderr);
    return run_tool([&](Dialogs& d, Console& c) { return run_packsaver_restore(arguments.request, d, c); }, dialogs,
                    console, print_error_line);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = platform::utf8_arguments(argc, argv);
  if (args.size() < 2 || args[1] != "--restore") return tool_main(args, "packsaver", run_packsaver);

  RestoreArguments arguments;
  std::string err;
  if (!parse_restore_arguments(std::vector<std::string>(args.begin() + 1, args.end()), arguments, err)) {
    print_error_line(err + "\n" + kRestoreUsage);
    return 2;
  }
  if (restore_is_scripted(arguments)) return scripted_restore(arguments);
  // With message boxes and pickers: the common main with the program's name only.
  return tool_main({args[0]}, "packsaver",
                   [&](Dialogs& d, Console& c) { return run_packsaver_restore(arguments.request, d, c); });
}
