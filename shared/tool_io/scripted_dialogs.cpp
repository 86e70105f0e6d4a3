/*
 * Plays the user's part from a list of answers. Each dialog flushes the console, an answer-taking
 * one then draws its line through next_answer, and log writes one entry for it. The position in
 * the list is shared by all kinds of dialog and only moves forward. A dialog that finds no line,
 * or a question whose line does not fit, throws ScriptEnded before anything is logged.
 */
#include "scripted_dialogs.h"

#include <utility>

#include "texts/texts.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// `text` with every line end (LF, CR LF or a lone CR) written as the two
// characters backslash and n, so that a log entry stays on one line.
std::string one_line(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      // Steps over the LF of a CR LF pair, so that the pair gives one mark and not two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\\n";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// How a dialog is named in the messages of ScriptEnded.
std::string describe(texts::tool_io::ScriptedDialog kind, const std::string& title) {
  return texts::tool_io::scripted_dialog_name(kind, one_line(title));
}

}  // namespace

std::vector<std::string> split_answer_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A byte order mark left by some editors is not part of the first answer.
  if (text.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) start = kUtf8Bom.size();
  // Stops as soon as nothing follows the last line end: "yes\n" gives one line, "\n" one empty
  // line, and an empty text none.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    // Drops a CR only when an LF follows, which end < text.size() tells here. In "yes\r\n" end
    // goes from 4 to 3, while a last line "yes\r" without LF keeps its CR. The test end > start
    // keeps the look back inside the current line.
    if (end > start && text[end - 1] == '\r' && end < text.size()) --end;
    lines.emplace_back(text, start, end - start);
    start = next;
  }
  return lines;
}

ScriptedDialogs::ScriptedDialogs(std::vector<std::string> answers, Console& console, std::FILE* log)
    : answers_(std::move(answers)), console_(console), log_(log) {}

ScriptedDialogs::ScriptedDialogs(std::vector<std::string> answers, Console& console, std::string* log_capture)
    : answers_(std::move(answers)), console_(console), log_capture_(log_capture) {}

void ScriptedDialogs::information(const std::string& title, const std::string& text) {
  console_.flush();
  log("info", title, text, nullptr);
}

void ScriptedDialogs::warning(const std::string& title, const std::string& text) {
  console_.flush();
  log("warning", title, text, nullptr);
}

void ScriptedDialogs::error(const std::string& title, const std::string& text) {
  console_.flush();
  log("error", title, text, nullptr);
}

bool ScriptedDialogs::question(const std::string& title, const std::string& text) {
  console_.flush();
  const std::string& answer = next_answer(texts::tool_io::ScriptedDialog::question, title);
  // The match is exact, so "Yes" and an empty line are refused. The line is already consumed at
  // this point, which makes next_ its number counted from 1.
  if (answer != "yes" && answer != "no") {
    throw ScriptEnded{texts::tool_io::answer_not_yes_no(
        next_, describe(texts::tool_io::ScriptedDialog::question, title), one_line(answer))};
  }
  log("question", title, text, &answer);
  return answer == "yes";
}

std::string ScriptedDialogs::folder() {
  console_.flush();
  const std::string& answer = next_answer(texts::tool_io::ScriptedDialog::folder_picker, std::string());
  log("folder", std::string(), std::string(), &answer);
  return answer;
}

std::string ScriptedDialogs::open_file(const std::string& proposed_name, const std::string& filter) {
  console_.flush();
  const std::string& answer = next_answer(texts::tool_io::ScriptedDialog::file_picker, proposed_name);
  log("file", proposed_name, filter, &answer);
  return answer;
}

std::string ScriptedDialogs::save_file(const std::string& proposed_name, const std::string& filter) {
  return open_file(proposed_name, filter);
}

const std::string& ScriptedDialogs::next_answer(texts::tool_io::ScriptedDialog kind, const std::string& title) {
  if (next_ >= answers_.size()) throw ScriptEnded{texts::tool_io::answers_ran_out(describe(kind, title), next_ + 1)};
  // The reference stays valid because answers_ is not changed after construction.
  return answers_[next_++];
}

void ScriptedDialogs::log(const char* kind, const std::string& title, const std::string& text,
                          const std::string* answer) {
  std::string line = "[";
  line += kind;
  line += "] ";
  line += one_line(title);
  line += " | ";
  line += one_line(text);
  // Null means a one-button box. A cancelled picker passes an empty string instead and still gets
  // its arrow.
  if (answer != nullptr) {
    line += " -> ";
    line += *answer;
  }
  line += '\n';
  if (log_capture_ != nullptr) {
    log_capture_->append(line);
  } else if (log_ != nullptr) {
    write_to(log_, line);
  }
}
