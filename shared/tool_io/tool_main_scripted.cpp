// tool_main of a build without Qt: the scripted dialogs only.
#include <string>
#include <vector>

#include "console/console.h"
#include "exit_status.h"
#include "scripted_main.h"
#include "texts/texts.h"
#include "tool_main.h"

int tool_main(const std::vector<std::string>& args, const char* tool_name, const ToolRun& run) {
  return guarded_tool_main([&](Console& console) {
    // Both an empty `args` and one with just the program's name go on to the message, which
    // therefore takes the name from tool_name, not from args[0].
    if (args.size() > 1) return scripted_main(args, tool_name, run, console);
    print_error_line(std::string(tool_name) + texts::tool_io::no_dialogs_in_this_build);
    return kStatusBadUsage;
  });
}
