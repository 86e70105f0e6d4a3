/*
 * Checks the splitting of answer texts with a table of cases, and the scripted dialogs by what
 * they return, log, consume and throw. The dialog tests share Script, which ties a captured
 * console and log to one set of answers, except for the flush test: it writes to a temporary file
 * to see what has arrived there when the dialog returns.
 */
#include "scripted_dialogs.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(SplitAnswerLines, LineEnds) {
  struct Case {
    std::string text;
    Lines lines;
  };
  // An empty text holds no answer at all, while a lone line end holds one empty answer, which a
  // picker takes as cancelled.
  const Case cases[] = {
      {"", {}},
      {"yes", {"yes"}},
      {"yes\n", {"yes"}},
      {"yes\r\n", {"yes"}},
      {"yes\nno", {"yes", "no"}},
      {"yes\r\nno\r\n", {"yes", "no"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"/a\n\n/b\n", {"/a", "", "/b"}},
      {"/a\r\n\r\n/b", {"/a", "", "/b"}},
      {"mixed\r\nends\nhere", {"mixed", "ends", "here"}},
      {"a\rb\n", {"a\rb"}},  // a lone CR is not a line end
      {"\xEF\xBB\xBFyes\nno\n", {"yes", "no"}},
      {"/路径/文件夹\n", {"/路径/文件夹"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split_answer_lines(c.text), c.lines) << "text: \"" << c.text << "\"";
  }
}

// Members are initialised in the order of their declaration. out and log must stay ahead of
// console and dialogs, which receive their addresses, and console ahead of dialogs, which keeps a
// reference to it.
struct Script {
  explicit Script(Lines answers) : console(&out), dialogs(std::move(answers), console, &log) {}
  std::string out;
  std::string log;
  Console console;
  ScriptedDialogs dialogs;
};

TEST(ScriptedDialogs, LogsEveryKindOnOneLine) {
  // Six answers for the six answer-taking calls below; the three boxes in between take none. The
  // two empty ones play a cancelled folder picker and a cancelled file picker.
  Script s({"/games/游戏", "", "yes", "no", "/keys/a.ini", ""});
  s.dialogs.information("标题", "第一行\n第二行");
  s.dialogs.warning("W", "crlf\r\nend\n");
  s.dialogs.error("E", "");
  EXPECT_EQ(s.dialogs.folder(), "/games/游戏");
  EXPECT_EQ(s.dialogs.folder(), "");
  EXPECT_TRUE(s.dialogs.question("是否简单过滤", "a\nb"));
  EXPECT_FALSE(s.dialogs.question("Q2", "t"));
  EXPECT_EQ(s.dialogs.open_file("key.ini", "密匙配置文件 (*.ini)"), "/keys/a.ini");
  EXPECT_EQ(s.dialogs.open_file("two\nlines", ""), "");
  EXPECT_EQ(s.dialogs.answers_used(), 6u);
  // The log writes line ends inside a title or text as a backslash and n, so the CR LF of the
  // warning shows up as one such mark and its final LF as another.
  EXPECT_EQ(s.log,
            "[info] 标题 | 第一行\\n第二行\n"
            "[warning] W | crlf\\nend\\n\n"
            "[error] E | \n"
            "[folder]  |  -> /games/游戏\n"
            "[folder]  |  -> \n"
            "[question] 是否简单过滤 | a\\nb -> yes\n"
            "[question] Q2 | t -> no\n"
            "[file] key.ini | 密匙配置文件 (*.ini) -> /keys/a.ini\n"
            "[file] two\\nlines |  -> \n");
}

TEST(ScriptedDialogs, OneButtonBoxesTakeNoLine) {
  Script s({"yes"});
  s.dialogs.information("i", "t");
  s.dialogs.warning("w", "t");
  s.dialogs.error("e", "t");
  EXPECT_EQ(s.dialogs.answers_used(), 0u);
  EXPECT_TRUE(s.dialogs.question("q", "t"));
  EXPECT_EQ(s.dialogs.answers_used(), 1u);
}

TEST(ScriptedDialogs, FlushesConsoleBeforeEachDialog) {
  std::FILE* f = std::tmpfile();
  std::string log;
  {
    // The inner scope destroys the console before the file it writes to is closed.
    Console console(f, false);
    ScriptedDialogs d({"/x"}, console, &log);
    console.progress("p");
    console.progress("q");
    d.information("i", "t");
    // With the position at the end, ftell gives the file's size. It is taken while the console
    // still exists, so nothing done at its destruction can count.
    std::fseek(f, 0, SEEK_END);
    EXPECT_EQ(std::ftell(f), 6) << "progress lines must reach the file before the dialog";
  }
  std::fclose(f);
}

TEST(ScriptedDialogs, ScriptThatDoesNotFit) {
  struct Case {
    const char* name;
    Lines answers;
    std::string message;  // of the ScriptEnded thrown by the last dialog
  };
  using texts::tool_io::answer_not_yes_no;
  const std::string question =
      texts::tool_io::scripted_dialog_name(texts::tool_io::ScriptedDialog::question, "是否简单过滤");
  const Case cases[] = {
      {"no line for a question", {"/a", "yes"}, texts::tool_io::answers_ran_out(question, 3)},
      {"question line not yes or no", {"/a", "yes", "maybe"}, answer_not_yes_no(3, question, "maybe")},
      {"question takes exactly yes", {"/a", "yes", "Yes"}, answer_not_yes_no(3, question, "Yes")},
      {"question line empty", {"/a", "yes", ""}, answer_not_yes_no(3, question, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script s(c.answers);
    s.dialogs.folder();
    s.dialogs.question("first", "t");
    // Taken after the two dialogs that succeed, so that the comparison at the end covers the
    // failing one alone.
    const std::string log_before = s.log;
    try {
      s.dialogs.question("是否简单过滤", "t");
      // Reached only when question returns; without it the case would pass although nothing was
      // thrown.
      ADD_FAILURE() << "no ScriptEnded";
    } catch (const ScriptEnded& e) {
      EXPECT_EQ(e.message, c.message);
    }
    EXPECT_EQ(s.log, log_before) << "the failing dialog is not logged";
  }
}

TEST(ScriptedDialogs, PickersWithoutLinesNameTheirDialog) {
  Script s({});
  try {
    s.dialogs.folder();
    ADD_FAILURE() << "no ScriptEnded";
  } catch (const ScriptEnded& e) {
    EXPECT_EQ(e.message,
              texts::tool_io::answers_ran_out(
                  texts::tool_io::scripted_dialog_name(texts::tool_io::ScriptedDialog::folder_picker, ""), 1));
  }
  try {
    s.dialogs.open_file("key.ini", "*.ini");
    ADD_FAILURE() << "no ScriptEnded";
  } catch (const ScriptEnded& e) {
    EXPECT_EQ(e.message,
              texts::tool_io::answers_ran_out(
                  texts::tool_io::scripted_dialog_name(texts::tool_io::ScriptedDialog::file_picker, "key.ini"), 1));
  }
  EXPECT_EQ(s.log, "");
}

}  // namespace
