#include "text_out.h"

#include "statusboard_texts.h"

void TextOut::hand_over() {
  if (failed_) {
    text_.clear();
    return;
  }
  handed_ += text_.size();
  if (handed_ > platform::max_read_size) {
    err_ = report_too_large_text(file_->path());
    failed_ = true;
  } else if (!text_.empty() && !file_->write(text_, err_)) {
    failed_ = true;
  }
  text_.clear();
}

bool TextOut::finish(std::string& err) {
  if (file_ == nullptr) return true;
  hand_over();
  if (failed_) err = err_;
  return !failed_;
}
