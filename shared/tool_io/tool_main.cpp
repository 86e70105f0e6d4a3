#include "tool_main.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform.h"
#include "qt_dialogs.h"
#include "qt_translation.h"
#include "scripted_dialogs.h"

namespace {

void print_error_line(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// Runs `run` and turns a script that ran out or did not fit into status 2.
int run_tool(const ToolRun& run, Dialogs& dialogs, Console& console) {
  int status = 0;
  try {
    status = run(dialogs, console);
  } catch (const ScriptEnded& e) {
    console.flush();
    print_error_line(e.message);
    return 2;
  }
  console.flush();
  return status;
}

}  // namespace

int tool_main(int argc, char** argv, const char* tool_name, const ToolRun& run) {
  platform::use_utf8_console();
  Console console(stdout, platform::is_terminal(1));

  if (argc <= 1) {
    QApplication app(argc, argv);
    // The dialogs come and go without an event loop of the application's own.
    app.setQuitOnLastWindowClosed(false);
    install_qt_translation(qt_translation_folders());
    QtDialogs dialogs(console);
    return run_tool(run, dialogs, console);
  }

  if (argc == 3 && std::string(argv[1]) == "--answers") {
    const std::string path = argv[2];
    std::string text;
    std::string err;
    if (!platform::read_whole_file(path, text, err)) {
      print_error_line(std::string(tool_name) + ": cannot read answers file \"" + path + "\": " + err);
      return 2;
    }
    ScriptedDialogs dialogs(split_answer_lines(text), console, stderr);
    return run_tool(run, dialogs, console);
  }

  print_error_line(std::string("usage: ") + tool_name + " [--answers FILE]");
  return 2;
}
