/*
 * Passes buffered text to the file and keeps the first failure for the end.
 */
#include "text_out.h"

#include "texts/texts.h"

void TextOut::hand_over() {
  if (failed_) {
    text_.clear();
    return;
  }
  handed_ += text_.size();
  // Counted before the write, so a total exactly at the limit still passes.
  if (handed_ > platform::max_read_size) {
    err_ = texts::statusboard::report_too_large_text(file_->path(), platform::max_read_size);
    failed_ = true;
  } else if (!text_.empty() && !file_->write(text_, err_)) {
    failed_ = true;
  }
  text_.clear();
}

bool TextOut::finish(std::string& err) {
  if (file_ == nullptr) return true;
  hand_over();
  // On success `err` is left untouched.
  if (failed_) err = err_;
  return !failed_;
}
