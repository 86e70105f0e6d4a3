// The zip package of a workbook, opened from memory with libzip, and its
// parts read piece by piece under a size cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bao_bao_2 {

// Where XlsxPackage::read_into puts a part's bytes.
class PartSink {
 public:
  virtual ~PartSink() = default;
  // Memory for the next `size` bytes of the part; null, with `err`, when
  // there is none.
  virtual char* room(std::size_t size, std::string& err) = 0;
  // Takes the first `size` bytes put into the last room; `last` when the
  // part has ended. False, with `err`, to stop the reading.
  virtual bool take(std::size_t size, bool last, std::string& err) = 0;
};

class XlsxPackage {
 public:
  XlsxPackage() = default;
  ~XlsxPackage();
  XlsxPackage(const XlsxPackage&) = delete;
  XlsxPackage& operator=(const XlsxPackage&) = delete;

  // Opens the zip archive held in `bytes`, which must outlive this object.
  // False, with `err`, when it is not a readable zip archive (with
  // `check_consistency`, also when its directory and entries disagree).
  bool open(std::string_view bytes, std::string& err, bool check_consistency = false);

  // The names of the archive's parts, in archive order.
  std::vector<std::string> part_names() const;

  // True when the archive holds a part named `name` (compared without case,
  // as spreadsheet programs do).
  bool has(const std::string& name) const;

  // Reads the part `name` and hands its bytes to `piece` in order; the last
  // call has `last` true. False, with `err`, when the part is missing,
  // damaged, inflates past `max_bytes` (a zip bomb), or `piece` returned false.
  bool read(const std::string& name, std::uint64_t max_bytes,
            const std::function<bool(const char* data, std::size_t size, bool last, std::string& err)>& piece,
            std::string& err) const;

  // The same, read in the same pieces, into rooms that `sink` gives: each
  // room is sized to hold the rest of the part as its zip entry states it,
  // and at most `room_bytes` (at least one piece). The sink takes a room's
  // bytes once the room is full or the part has ended, or before a failure
  // of the reading is reported, so that it sees the same bytes before the
  // same failure as `read`'s `piece` does.
  bool read_into(const std::string& name, std::uint64_t max_bytes, std::size_t room_bytes, PartSink& sink,
                 std::string& err) const;

  // The size of the pieces in which parts are read.
  static constexpr std::size_t piece_bytes = std::size_t(1) << 16;

 private:
  void* archive_ = nullptr;
};

}  // namespace bao_bao_2
