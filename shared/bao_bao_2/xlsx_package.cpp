/*
 * Opens a zip package held in memory through libzip, lists and finds its parts, and unpacks one
 * part at a time into memory that a sink provides. The callback form of reading is a thin layer
 * over the sink form, with one buffer used again for each piece. Opening has to succeed first;
 * without an archive the lookups find nothing and reading reports the part as missing.
 */
#include "xlsx_package.h"

#include <zip.h>

#include <algorithm>
#include <vector>

#include "texts/texts.h"

namespace bao_bao_2 {
XlsxPackage::~XlsxPackage() {
  // Discarding closes the archive without writing anything back.
  if (archive_ != nullptr) zip_discard(static_cast<zip_t*>(archive_));
}

bool XlsxPackage::open(std::string_view bytes, std::string& err, bool check_consistency) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  // The 0 leaves the buffer with the caller: libzip neither copies nor frees it, so `bytes` must
  // stay alive and unchanged as long as parts are read.
  if (source == nullptr) {
    err = texts::workbook_not_zip(zip_error_strerror(&error));
    zip_error_fini(&error);
    return false;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | (check_consistency ? ZIP_CHECKCONS : 0), &error);
  if (archive == nullptr) {
    err = texts::workbook_not_zip(zip_error_strerror(&error));
    zip_error_fini(&error);
    // A successful open hands the source over to the archive; only after a failed one is it still
    // ours to free.
    zip_source_free(source);
    return false;
  }
  zip_error_fini(&error);
  archive_ = archive;
  return true;
}

std::vector<std::string> XlsxPackage::part_names() const {
  std::vector<std::string> names;
  zip_t* archive = static_cast<zip_t*>(archive_);
  const zip_int64_t count = archive != nullptr ? zip_get_num_entries(archive, 0) : 0;
  for (zip_int64_t i = 0; i < count; ++i)
    if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
  return names;
}

// Ignores case just as read_into does, so a name found here is also found there.
bool XlsxPackage::has(const std::string& name) const {
  return archive_ != nullptr && zip_name_locate(static_cast<zip_t*>(archive_), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

namespace {

// Hands the bytes to a callback piece by piece, from one buffer.
class PieceSink : public PartSink {
 public:
  explicit PieceSink(const std::function<bool(const char*, std::size_t, bool, std::string&)>& piece)
      : piece_(piece), buffer_(XlsxPackage::piece_bytes) {}
  // The requested size can be ignored because read() asks for rooms of a single piece, exactly the
  // size of the buffer.
  char* room(std::size_t, std::string&) override { return buffer_.data(); }
  bool take(std::size_t size, bool last, std::string& err) override { return piece_(buffer_.data(), size, last, err); }

 private:
  const std::function<bool(const char*, std::size_t, bool, std::string&)>& piece_;
  std::vector<char> buffer_;
};

}  // namespace

bool XlsxPackage::read(const std::string& name, std::uint64_t max_bytes,
                       const std::function<bool(const char*, std::size_t, bool, std::string&)>& piece,
                       std::string& err) const {
  PieceSink sink(piece);
  return read_into(name, max_bytes, piece_bytes, sink, err);
}

bool XlsxPackage::read_into(const std::string& name, std::uint64_t max_bytes, std::size_t room_bytes, PartSink& sink,
                            std::string& err) const {
  zip_t* archive = static_cast<zip_t*>(archive_);
  zip_int64_t index = archive != nullptr ? zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE) : -1;
  if (index < 0) {
    err = texts::workbook_part_missing(name);
    return false;
  }
  zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    err = texts::workbook_part_unreadable(name, zip_strerror(archive));
    return false;
  }
  // The stated size only decides how large the rooms are. The loop runs until a read returns no
  // bytes, so a wrong or absent size does not cut the part short.
  std::uint64_t stated = 0;
  zip_stat_t stat;
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0) {
    stated = stat.size;
  }
  // Rounds down to whole pieces but never below one: room for 2.5 pieces becomes 2, and for half a
  // piece 1.
  room_bytes = std::max(piece_bytes, room_bytes / piece_bytes * piece_bytes);
  // Room for the rest of the part as stated and one piece more, for the read
  // that finds the end; every piece but the last is whole.
  auto room_for_rest = [&](std::uint64_t total) {
    const std::uint64_t rest = stated > total ? stated - total : 0;
    // Leaving early also keeps a huge stated size out of the rounding below, where the sum could
    // overflow.
    if (rest >= room_bytes) return room_bytes;
    // With 2.5 pieces left this gives 3 + 1 = 4 pieces, capped at `room_bytes`; with nothing left,
    // one piece.
    return std::min(room_bytes, static_cast<std::size_t>((rest + piece_bytes - 1) / piece_bytes + 1) * piece_bytes);
  };
  char* room = nullptr;
  std::size_t room_size = 0;
  std::size_t used = 0;  // bytes in the room, not yet taken
  auto take = [&](bool last) {
    // An empty room is passed on only as the last one, so the sink learns of the end even when no
    // bytes remain.
    if ((used == 0 && !last) || sink.take(used, last, err)) return true;
    err = texts::workbook_xml_fault(name, err);
    return false;
  };
  std::uint64_t total = 0;
  bool ok = false;
  for (;;) {
    if (room == nullptr || used + piece_bytes > room_size) {
      // The filled room must be taken before the next is requested, as the sink may return the
      // same memory again.
      if (!take(false)) break;
      used = 0;
      room_size = room_for_rest(total);
      room = sink.room(room_size, err);
      if (room == nullptr) {
        err = texts::workbook_xml_fault(name, err);
        break;
      }
    }
    const zip_int64_t n = zip_fread(file, room + used, piece_bytes);
    if (n < 0) {
      // Bytes read before the failure go to the sink first. If it refuses them, its own error
      // stands instead of the read error.
      if (take(false)) err = texts::workbook_part_unreadable(name, zip_file_strerror(file));
      break;
    }
    total += static_cast<std::uint64_t>(n);
    // Counts the bytes really unpacked. A part of exactly `max_bytes` passes; the piece that goes
    // over is never handed to the sink.
    if (total > max_bytes) {
      if (take(false)) err = texts::workbook_part_too_large(name, max_bytes);
      break;
    }
    used += static_cast<std::size_t>(n);
    if (n == 0) {
      ok = take(true);
      break;
    }
  }
  zip_fclose(file);
  return ok;
}

}  // namespace bao_bao_2
