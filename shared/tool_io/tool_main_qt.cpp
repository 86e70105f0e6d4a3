// tool_main with the Qt message boxes and pickers for a run without arguments.
#include <QApplication>
#include <string>
#include <vector>

#include "console/console.h"
#include "qt_dialogs.h"
#include "qt_translation.h"
#include "scripted_main.h"
#include "tool_main.h"

int tool_main(const std::vector<std::string>& args, const char* tool_name, const ToolRun& run) {
  // Also what the setting up of the dialogs throws is reported, without a box.
  return guarded_tool_main([&](Console& console) {
    if (args.size() > 1) return scripted_main(args, tool_name, run, console);
    // Qt takes no arguments of ours: the program's name is all it sees.
    std::string program = args.empty() ? std::string(tool_name) : args[0];
    char* qt_argv[] = {program.data(), nullptr};
    int qt_argc = 1;
    QApplication app(qt_argc, qt_argv);
    // The dialogs come and go without an event loop of the application's own.
    app.setQuitOnLastWindowClosed(false);
    install_qt_translation(qt_translation_folders());
    QtDialogs dialogs(console);
    return run_tool(run, dialogs, console, print_error_line);
  });
}
