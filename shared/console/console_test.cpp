#include "console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Everything written to `f` so far.
std::string contents(std::FILE* f) {
  const long end = std::ftell(f);
  std::string s(static_cast<std::size_t>(end), '\0');
  std::rewind(f);
  const std::size_t n = std::fread(s.data(), 1, s.size(), f);
  s.resize(n);
  std::fseek(f, 0, SEEK_END);
  return s;
}

// A console on a temporary file whose clock the test moves by hand.
struct FileConsole {
  explicit FileConsole(bool terminal) : file(std::tmpfile()), console(std::make_unique<Console>(file, terminal)) {
    console->set_clock([this] { return now; });
  }
  ~FileConsole() {
    console.reset();
    std::fclose(file);
  }
  FileConsole(const FileConsole&) = delete;
  FileConsole& operator=(const FileConsole&) = delete;
  // What the FILE holds now, without flushing the console.
  std::string written() {
    std::fflush(file);
    return contents(file);
  }
  // Closes the console (its destructor flushes) and returns the file's text.
  std::string closed() {
    console.reset();
    return contents(file);
  }

  std::FILE* file;
  std::unique_ptr<Console> console;
  std::int64_t now = 1000;
};

TEST(ConsoleCapture, WritesEveryKindByteForByte) {
  std::string out;
  Console c(&out);
  c.print("第一行");
  c.write("a");
  c.write("");
  c.progress("1/3");
  c.progress("2/3");
  c.progress("");
  c.error_report("cannot open \"x\"\nsecond line");
  c.print("");
  c.flush();
  EXPECT_EQ(out, "第一行\na\r 1/3\r 2/3\r ------- error:\ncannot open \"x\"\nsecond line\n\n");
}

TEST(ConsoleHeld, ReplayWritesWhatTheCallsWouldHaveWritten) {
  auto calls = [](Console& c) {
    c.print("第一行");
    c.write("a");
    c.progress("1/3");
    c.error_report("cannot open \"x\"");
    c.progress("");
    c.print("");
  };
  std::string direct;
  {
    Console c(&direct);
    calls(c);
  }
  HeldLines held;
  Console holder(&held);
  calls(holder);
  std::string replayed;
  {
    Console c(&replayed);
    EXPECT_EQ(replayed, "");  // nothing reaches a console before the replay
    replay(held, c);
  }
  EXPECT_EQ(replayed, direct);
  EXPECT_EQ(held.size(), 6u);
}

TEST(ConsoleFile, NotTerminalWritesEveryProgressLine) {
  FileConsole f(false);
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    f.console->progress(std::to_string(i));
    expected += "\r " + std::to_string(i);
  }
  f.console->print("done");
  expected += "done\n";
  EXPECT_EQ(f.written(), expected);
}

TEST(ConsoleFile, NotTerminalBuffersProgressAtMostAboutFiftyMilliseconds) {
  FileConsole f(false);
  f.console->print("start");  // ordinary text goes out at once
  EXPECT_EQ(f.written(), "start\n");

  f.now = 1000;
  f.console->progress("a");  // the first line after a long quiet time goes out
  const std::string after_first = f.written();
  EXPECT_EQ(after_first, "start\n\r a");
  f.now = 1010;
  f.console->progress("b");
  f.now = 1040;
  f.console->progress("c");
  EXPECT_EQ(f.written(), after_first) << "lines within 50 ms stay buffered";
  f.now = 1100;
  f.console->progress("d");
  EXPECT_EQ(f.written(), "start\n\r a\r b\r c\r d");
  f.now = 1101;
  f.console->progress("e");
  f.console->flush();
  EXPECT_EQ(f.written(), "start\n\r a\r b\r c\r d\r e");
  f.console->progress("f");
  EXPECT_EQ(f.closed(), "start\n\r a\r b\r c\r d\r e\r f");
}

TEST(ConsoleFile, NotTerminalOrdinaryTextFlushesBufferedProgress) {
  FileConsole f(false);
  f.console->progress("a");
  f.console->progress("b");  // same instant: buffered
  f.console->error_report("broken");
  EXPECT_EQ(f.written(), "\r a\r b------- error:\nbroken\n");
  f.console->progress("c");
  f.console->write("x");
  EXPECT_EQ(f.written(), "\r a\r b------- error:\nbroken\n\r cx");
}

TEST(ConsoleFile, TerminalLimitsRepaintsButShowsLatestBeforeText) {
  FileConsole f(true);
  f.now = 1000;
  f.console->progress("1");  // shown
  EXPECT_EQ(f.written(), "\r 1");
  f.now = 1010;
  f.console->progress("2");  // too soon: pending
  f.now = 1020;
  f.console->progress("3");  // replaces 2
  EXPECT_EQ(f.written(), "\r 1");
  f.now = 1030;
  f.console->print("text");  // 3 first, then the text
  EXPECT_EQ(f.written(), "\r 1\r 3text\n");
  f.now = 1040;
  f.console->progress("4");  // 3 was repainted at 1030: pending
  EXPECT_EQ(f.written(), "\r 1\r 3text\n");
  f.now = 1080;
  f.console->progress("5");  // 50 ms after the last repaint: shown
  EXPECT_EQ(f.written(), "\r 1\r 3text\n\r 5");
  f.now = 1090;
  f.console->progress("6");
  f.console->flush();
  EXPECT_EQ(f.written(), "\r 1\r 3text\n\r 5\r 6");
  f.console->flush();  // nothing pending any more
  f.now = 1100;
  f.console->progress("7");
  f.console->progress("");  // an empty line is a line too
  f.console->error_report("e");
  EXPECT_EQ(f.written(), "\r 1\r 3text\n\r 5\r 6\r \n------- error:\ne\n");
  f.console->progress("8");
  EXPECT_EQ(f.closed(), "\r 1\r 3text\n\r 5\r 6\r \n------- error:\ne\n\r 8");
}

// On a terminal an error report that follows a progress line (or any text
// without a line end) used to be glued to the end of that line. Elsewhere the
// bytes stay as they were: the report follows the progress line directly.
TEST(ConsoleFile, ErrorReportStartsOnItsOwnLineOnlyOnTerminal) {
  struct Case {
    const char* name;
    std::function<void(Console&)> before;
    const char* terminal;      // expected output on a terminal
    const char* not_terminal;  // expected output otherwise
  };
  const std::vector<Case> cases = {
      {"nothing before", [](Console&) {}, "------- error:\nx\n", "------- error:\nx\n"},
      {"progress line", [](Console& c) { c.progress("3/9"); }, "\r 3/9\n------- error:\nx\n",
       "\r 3/9------- error:\nx\n"},
      {"progress held back by the repaint limit",
       [](Console& c) {
         c.progress("1");
         c.progress("2");
       },
       "\r 1\r 2\n------- error:\nx\n", "\r 1\r 2------- error:\nx\n"},
      {"progress then a full line",
       [](Console& c) {
         c.progress("1");
         c.print("done");
       },
       "\r 1done\n------- error:\nx\n", "\r 1done\n------- error:\nx\n"},
      {"text without line end", [](Console& c) { c.write("ab"); }, "ab\n------- error:\nx\n", "ab------- error:\nx\n"},
      {"two reports after progress",
       [](Console& c) {
         c.progress("1");
         c.error_report("w");
       },
       "\r 1\n------- error:\nw\n------- error:\nx\n", "\r 1------- error:\nw\n------- error:\nx\n"},
  };
  for (const Case& k : cases) {
    for (const bool terminal : {true, false}) {
      FileConsole f(terminal);
      k.before(*f.console);
      f.console->error_report("x");
      EXPECT_EQ(f.closed(), terminal ? k.terminal : k.not_terminal)
          << k.name << (terminal ? " (terminal)" : " (not a terminal)");
    }
  }
}

TEST(ConsoleFile, TerminalWritesWithoutWaitingForFlush) {
  FileConsole f(true);
  f.console->write("a");
  f.console->print("b");
  EXPECT_EQ(f.written(), "ab\n");
}

}  // namespace
