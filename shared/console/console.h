// Console output of the console tools.
//
// Three kinds of text: ordinary text (printed as given), progress lines
// (a carriage return, one space and the text, no line end) and error reports
// ("------- error:" on one line, the failure's text on the next).
//
// When the output is not a terminal every progress line is written byte for
// byte. On a terminal, repaints are limited to about 20 a second; the latest
// progress line is always written before any following text and before the
// console is flushed, so the screen never lags behind at a pause. An error
// report that would continue a line on a terminal (a progress line, as a
// rule) starts on a new line instead.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Console text held back, to be written later and in order onto another
// console: the text of work done on another thread, which must appear where
// a one-by-one run would have written it. Every call's text is kept in one
// buffer, as a builder may hold hundreds of thousands of progress lines.
class HeldLines {
 public:
  enum class Kind : unsigned char { print, write, progress, error };

  void add(Kind kind, std::string_view text);
  std::size_t size() const { return calls_.size(); }
  // Calls `take(kind, text)` for every call held, in order.
  template <typename Take>
  void each(Take take) const {
    for (const Call& c : calls_) take(c.kind, std::string_view(text_).substr(c.begin, c.size));
  }

 private:
  struct Call {
    Kind kind;
    std::size_t begin;
    std::size_t size;
  };
  std::string text_;
  std::vector<Call> calls_;
};

class Console {
 public:
  // Writes to `out` (usually stdout). `terminal` turns on the repaint limit.
  Console(std::FILE* out, bool terminal);
  // Appends everything to `*capture`, every progress line included (tests).
  explicit Console(std::string* capture);
  // Appends every call, as it was made, to `*held` (see replay).
  explicit Console(HeldLines* held);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // `text` followed by a line end.
  void print(std::string_view text);
  // `text` as it stands, without a line end.
  void write(std::string_view text);
  // A progress line: "\r " + text, no line end.
  void progress(std::string_view text);
  // "------- error:" on one line, `failure` on the next. On a terminal a line
  // end goes first when the last text written did not end a line.
  void error_report(std::string_view failure);
  // Writes out anything held back (a pending progress line, buffered text).
  void flush();

  // Replaces the millisecond clock used for the repaint limit (tests).
  void set_clock(std::function<std::int64_t()> clock);

 private:
  void put(std::string_view text);
  void emit_pending_progress();
  void flush_if_due();
  void write_buffer();

  std::FILE* out_ = nullptr;
  std::string* capture_ = nullptr;
  HeldLines* held_ = nullptr;
  bool terminal_ = false;
  std::string buffer_;            // text not yet handed to `out_`
  std::string pending_progress_;  // terminal only: latest progress line not yet shown
  bool has_pending_progress_ = false;
  bool at_line_start_ = true;  // terminal only: the last byte written was a line end
  std::int64_t last_flush_ms_ = 0;
  std::int64_t last_repaint_ms_ = -1000000;
  std::function<std::int64_t()> clock_;
};

// Makes the calls held in `lines` on `console`, in order.
void replay(const HeldLines& lines, Console& console);

// Writes `text` to `stream` byte for byte and flushes it: for the lines a
// program writes beside its console (usage, the log on standard error).
void write_to(std::FILE* stream, std::string_view text);
