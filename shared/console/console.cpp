#include "console.h"

#include <utility>

#include "platform/platform.h"

namespace {

// Least time between two progress repaints on a terminal, and most time that
// progress lines stay buffered when the output is not a terminal.
constexpr std::int64_t kIntervalMs = 50;

// Buffered text beyond this size goes out at once, whatever the clock says.
constexpr std::size_t kBufferLimit = 64 * 1024;

constexpr std::string_view kProgressStart = "\r ";
constexpr std::string_view kErrorHeading = "------- error:\n";

std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s.append(a).append(b).append(c);
  return s;
}

}  // namespace

Console::Console(std::FILE* out, bool terminal)
    : out_(out), terminal_(terminal), clock_(&platform::steady_milliseconds) {}

Console::Console(std::string* capture) : capture_(capture), clock_(&platform::steady_milliseconds) {}

Console::Console(HeldLines* held) : held_(held), clock_(&platform::steady_milliseconds) {}

Console::~Console() { flush(); }

void Console::print(std::string_view text) {
  if (held_ != nullptr) {
    held_->add(HeldLines::Kind::print, text);
    return;
  }
  emit_pending_progress();
  put(joined(text, "\n"));
  flush();
}

void Console::write(std::string_view text) {
  if (held_ != nullptr) {
    held_->add(HeldLines::Kind::write, text);
    return;
  }
  emit_pending_progress();
  put(text);
  flush();
}

void Console::progress(std::string_view text) {
  if (held_ != nullptr) {
    held_->add(HeldLines::Kind::progress, text);
    return;
  }
  if (capture_ != nullptr) {
    capture_->append(kProgressStart).append(text);
    return;
  }
  if (terminal_) {
    const std::int64_t now = clock_();
    if (now - last_repaint_ms_ >= kIntervalMs) {
      pending_progress_.clear();
      has_pending_progress_ = false;
      put(joined(kProgressStart, text));
      last_repaint_ms_ = now;
    } else {
      pending_progress_.assign(text);
      has_pending_progress_ = true;
    }
    return;
  }
  buffer_.append(kProgressStart).append(text);
  flush_if_due();
}

void Console::error_report(std::string_view failure) {
  if (held_ != nullptr) {
    held_->add(HeldLines::Kind::error, failure);
    return;
  }
  emit_pending_progress();
  // A progress line has no line end; on a terminal the report must not
  // continue it.
  if (terminal_ && !at_line_start_) put("\n");
  put(joined(kErrorHeading, failure, "\n"));
  flush();
}

void Console::flush() {
  if (capture_ != nullptr) return;
  emit_pending_progress();
  write_buffer();
}

void Console::set_clock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

// Capture: appended. Terminal: written and flushed at once. Otherwise: kept in
// the buffer until the next flush.
void Console::put(std::string_view text) {
  if (capture_ != nullptr) {
    capture_->append(text);
  } else if (terminal_) {
    if (out_ == nullptr) return;
    if (!text.empty()) at_line_start_ = text.back() == '\n';
    platform::write_text(out_, text);
  } else {
    buffer_.append(text);
  }
}

// Shows the progress line held back by the repaint limit, if any.
void Console::emit_pending_progress() {
  if (!has_pending_progress_) return;
  const std::string line = joined(kProgressStart, pending_progress_);
  pending_progress_.clear();
  has_pending_progress_ = false;
  put(line);
  last_repaint_ms_ = clock_();
}

// Not a terminal: hands the buffered progress lines to the FILE once they
// have waited long enough or grown large.
void Console::flush_if_due() {
  const std::int64_t now = clock_();
  if (now - last_flush_ms_ >= kIntervalMs || buffer_.size() >= kBufferLimit) {
    write_buffer();
    last_flush_ms_ = now;
  }
}

// Hands the buffered text to the FILE and flushes the FILE.
void Console::write_buffer() {
  if (out_ == nullptr) return;
  platform::write_text(out_, buffer_);
  buffer_.clear();
}

void HeldLines::add(Kind kind, std::string_view text) {
  calls_.push_back(Call{kind, text_.size(), text.size()});
  text_.append(text);
}

void replay(const HeldLines& lines, Console& console) {
  lines.each([&console](HeldLines::Kind kind, std::string_view text) {
    switch (kind) {
      case HeldLines::Kind::print:
        console.print(text);
        break;
      case HeldLines::Kind::write:
        console.write(text);
        break;
      case HeldLines::Kind::progress:
        console.progress(text);
        break;
      case HeldLines::Kind::error:
        console.error_report(text);
        break;
    }
  });
}

void write_to(std::FILE* stream, std::string_view text) { platform::write_text(stream, text); }
