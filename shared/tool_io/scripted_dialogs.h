// Dialogs answered from a script, for automation and for tests.
//
// The answers are UTF-8 lines (LF or CR LF), one per answer-taking dialog, in
// order: a folder or file picker takes the path on its line (an empty line
// means cancelled), a question takes "yes" or "no". One-button boxes take no
// line. Every dialog is logged as one line:
//   [info|warning|error|question|folder|file] TITLE | TEXT
// with line ends inside TEXT written as the two characters "\n", and for the
// answer-taking kinds " -> ANSWER" at the end. For the file picker TITLE is
// the proposed file name and TEXT the file type.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "dialogs.h"
#include "texts/texts.h"

// Splits the text of an answers file into its lines (LF or CR LF; a final
// line end does not start another line).
std::vector<std::string> split_answer_lines(const std::string& text);

class ScriptedDialogs : public Dialogs {
 public:
  // Logs to `log` (usually stderr). `console` is flushed before each dialog,
  // so that the two streams interleave as they happened.
  ScriptedDialogs(std::vector<std::string> answers, Console& console, std::FILE* log);
  // Appends the log to `*log_capture` (tests).
  ScriptedDialogs(std::vector<std::string> answers, Console& console, std::string* log_capture);

  void information(const std::string& title, const std::string& text) override;
  void warning(const std::string& title, const std::string& text) override;
  void error(const std::string& title, const std::string& text) override;
  bool question(const std::string& title, const std::string& text) override;
  std::string folder() override;
  std::string open_file(const std::string& proposed_name, const std::string& filter) override;
  // Logged as a file picker, like open_file.
  std::string save_file(const std::string& proposed_name, const std::string& filter) override;

  // Number of answer lines consumed so far.
  std::size_t answers_used() const { return next_; }

 private:
  // Takes the next line for the dialog described by `kind` and `title`;
  // throws ScriptEnded when there is none.
  const std::string& next_answer(texts::tool_io::ScriptedDialog kind, const std::string& title);
  void log(const char* kind, const std::string& title, const std::string& text, const std::string* answer);

  std::vector<std::string> answers_;
  std::size_t next_ = 0;
  Console& console_;
  std::FILE* log_ = nullptr;
  std::string* log_capture_ = nullptr;
};
