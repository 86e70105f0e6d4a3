#include "run_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "scripted_dialogs.h"
#include "texts/texts.h"

namespace {

// A tool run: prints a line, asks for a folder, then ends as `end` says.
enum class End { normally, out_of_range, bad_alloc, not_an_exception, after_the_script };

ToolRun tool_ending(End end) {
  return [end](Dialogs& dialogs, Console& console) {
    console.print("开始");
    dialogs.folder();
    if (end == End::after_the_script) dialogs.question("再问", "还要吗");
    if (end == End::out_of_range) throw std::out_of_range("position 5 past the end");
    if (end == End::bad_alloc) throw std::bad_alloc();
    if (end == End::not_an_exception) throw 42;
    return 3;
  };
}

// Nothing thrown out of a tool's run ends the tool: it is reported on the
// console and in an error box, and the status says the run failed.
TEST(RunTool, ReportsWhatEscapesARun) {
  struct Case {
    End end;
    int status;
    std::string out;  // after "开始\n"
    std::string log;  // after the folder line
  };
  const std::string range_text = "程序出错，已中止：position 5 past the end";
  const Case cases[] = {
      {End::normally, 3, "", ""},
      {End::out_of_range, 1, "------- error:\n" + range_text + "\n", "[error] 错误 | " + range_text + "\n"},
      {End::bad_alloc, 1, "------- error:\n程序出错，已中止：std::bad_alloc\n",
       "[error] 错误 | 程序出错，已中止：std::bad_alloc\n"},
      {End::not_an_exception, 1, "------- error:\n程序出错，已中止：未知的异常\n",
       "[error] 错误 | 程序出错，已中止：未知的异常\n"},
      // The end of a script is no failure of the tool: status 2, no report.
      {End::after_the_script, 2, "",
       "told: " +
           texts::tool_io::answers_ran_out(
               texts::tool_io::scripted_dialog_name(texts::tool_io::ScriptedDialog::question, "再问"), 2) +
           "\n"},
  };
  for (const Case& c : cases) {
    std::string out, log;
    Console console(&out);
    ScriptedDialogs dialogs({"/x"}, console, &log);
    const int status = run_tool(tool_ending(c.end), dialogs, console,
                                [&](const std::string& message) { log += "told: " + message + "\n"; });
    const int at = static_cast<int>(c.end);
    EXPECT_EQ(status, c.status) << at;
    EXPECT_EQ(out, "开始\n" + c.out) << at;
    EXPECT_EQ(log, "[folder]  |  -> /x\n" + c.log) << at;
  }
}

TEST(RunGuarded, WithoutDialogsOnlyTheConsoleReport) {
  std::string out;
  Console console(&out);
  EXPECT_EQ(run_guarded([]() -> int { throw std::runtime_error("no window system"); }, console, nullptr),
            kEscapedStatus);
  EXPECT_EQ(out, "------- error:\n程序出错，已中止：no window system\n");
  EXPECT_EQ(run_guarded([] { return 0; }, console, nullptr), 0);
}

}  // namespace
