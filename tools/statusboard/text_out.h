// Text made piece by piece for a file: held in a buffer that goes to the
// file each time a chunk is full, so that a large report is never held
// whole. Without a file the buffer keeps the whole text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"

class TextOut {
 public:
  // The whole text stays in text().
  TextOut() = default;
  // The text goes to `file`, opened already, chunk by chunk.
  explicit TextOut(platform::AtomicFile& file) : file_(&file) {}

  static constexpr std::size_t chunk = std::size_t(1) << 20;

  // The buffer, to append to.
  std::string& text() { return text_; }

  // Hands the buffer to the file when a chunk is full (a no-op without a
  // file or after a failure). Called between the pieces of the text.
  void hand_over_if_full() {
    if (file_ != nullptr && text_.size() >= chunk) hand_over();
  }

  // Hands the rest to the file. False, with `err` filled, when a write
  // failed or the whole text grew larger than the toolkit reads back.
  bool finish(std::string& err);

 private:
  void hand_over();

  platform::AtomicFile* file_ = nullptr;
  std::string text_;
  std::uint64_t handed_ = 0;
  bool failed_ = false;
  std::string err_;
};

// Writes the file at `path` as a whole new file, by atomic replacement, with
// the text `write` makes in a TextOut on it. On failure `err` names the file
// and the reason, and the old file stays.
template <typename Write>
bool write_text_file(const std::string& path, Write write, std::string& err) {
  platform::AtomicFile file;
  if (!file.open(path, err)) return false;
  TextOut out(file);
  write(out);
  return out.finish(err) && file.commit(err);
}
