#include "tool_main.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/platform.h"
#include "qt_dialogs.h"
#include "qt_translation.h"
#include "scripted_dialogs.h"

namespace {

void print_error_line(const std::string& text) { write_to(stderr, text + "\n"); }

// Picks the dialogs backend from the command line and runs the tool.
int main_body(int argc, char** argv, const char* tool_name, const ToolRun& run, Console& console) {
  if (argc <= 1) {
    QApplication app(argc, argv);
    // The dialogs come and go without an event loop of the application's own.
    app.setQuitOnLastWindowClosed(false);
    install_qt_translation(qt_translation_folders());
    QtDialogs dialogs(console);
    return run_tool(run, dialogs, console, print_error_line);
  }

  if (argc == 3 && std::string(argv[1]) == "--answers") {
    const std::string path = argv[2];
    std::string text;
    std::string err;
    if (!platform::read_whole_file(path, text, err)) {
      print_error_line(std::string(tool_name) + ": cannot read answers file \"" + path + "\": " + err);
      return kStatusBadUsage;
    }
    ScriptedDialogs dialogs(split_answer_lines(text), console, stderr);
    return run_tool(run, dialogs, console, print_error_line);
  }

  print_error_line(std::string("usage: ") + tool_name + " [--answers FILE]");
  return kStatusBadUsage;
}

}  // namespace

int tool_main(int argc, char** argv, const char* tool_name, const ToolRun& run) {
  platform::ignore_broken_pipe();
  platform::use_utf8_console();
  Console console(stdout, platform::is_terminal(1));
  // Also what the setting up of the dialogs throws is reported, without a box.
  return run_guarded([&] { return main_body(argc, argv, tool_name, run, console); }, console, nullptr);
}
