#include "scripted_main.h"

#include <cstdio>

#include "exit_status.h"
#include "platform/memory.h"
#include "platform/platform.h"
#include "platform/teardown.h"
#include "scripted_dialogs.h"
#include "texts/texts.h"

void print_error_line(const std::string& text) { write_to(stderr, text + "\n"); }

int scripted_main(const std::vector<std::string>& args, const char* tool_name, const ToolRun& run, Console& console) {
  // args[0] is the program's name, hence the size of 3: "--answers" without a file, or with a
  // further word after it, ends at the usage line.
  if (args.size() == 3 && args[1] == "--answers") {
    const std::string& path = args[2];
    std::string text;
    std::string err;
    if (!platform::read_whole_file(path, text, err)) {
      print_error_line(texts::tool_io::answers_file_unreadable(tool_name, err));
      return kStatusBadUsage;
    }
    ScriptedDialogs dialogs(split_answer_lines(text), console, stderr);
    return run_tool(run, dialogs, console, print_error_line);
  }
  print_error_line(texts::tool_io::usage(tool_name));
  return kStatusBadUsage;
}

int guarded_tool_main(const std::function<int(Console&)>& body) {
  platform::tune_allocator_for_large_heaps();
  platform::ignore_broken_pipe();
  platform::use_utf8_console();
  // What a tool's work lets go of at its end goes with the process.
  platform::free_at_exit_only();
  Console console(stdout, platform::is_terminal(1));
  return run_guarded([&] { return body(console); }, console, nullptr);
}
