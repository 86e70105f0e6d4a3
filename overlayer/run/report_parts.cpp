/*
 * Stores texts under the numbers that put hands out, in memory or, once spool_beside has
 * succeeded, in four temporary files. Such a file only grows, and a number leads to its text
 * through a stored lane, offset and size. One lock guards the number tables and one each file, and
 * no thread holds both at once. spool_beside has to precede the first put, because it doesn't move
 * texts already in memory.
 */
#include "report_parts.h"
#include "texts/texts.h"

#include <atomic>
#include <filesystem>
#include <utility>

namespace {

// Temporary files written side by side: the tasks of a run put their parts
// at once, and one file would take their writes one after the other.
constexpr std::size_t lane_count = 4;

// The calling thread's temporary file, by the order in which threads first
// put a part.
std::size_t thread_lane() {
  static std::atomic<std::size_t> next{0};
  thread_local const std::size_t lane = next++;
  // With four lanes, the fifth thread to arrive has number 4 and shares lane 0.
  return lane % lane_count;
}

}  // namespace

ReportParts::~ReportParts() = default;

bool ReportParts::spool_beside(const std::string& path, std::string& err) {
  std::vector<std::unique_ptr<Lane>> lanes;
  for (std::size_t i = 0; i < lane_count; ++i) {
    auto lane = std::make_unique<Lane>();
    if (!lane->temp.open(path, err)) return false;
    const std::string temp = lane->temp.release_temp();
    lane->spool = std::make_unique<std::fstream>(std::filesystem::u8path(temp),
                                                 std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    if (!*lane->spool) {
      err = texts::overlayer::report_spool_not_opened(temp);
      return false;
    }
    lanes.push_back(std::move(lane));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Lanes are installed only when all of them opened, so a failure leaves the store as it was.
  lanes_ = std::move(lanes);
  return true;
}

ReportParts::Place ReportParts::append(const std::string& text) {
  const std::size_t number = thread_lane();
  Lane& lane = *lanes_[number];
  std::lock_guard<std::mutex> lock(lane.mutex);
  Place place{number, lane.end, text.size()};
  // Reads move the same file position, so each write seeks to the end first.
  lane.spool->seekp(static_cast<std::streamoff>(lane.end));
  lane.spool->write(text.data(), static_cast<std::streamsize>(text.size()));
  // Stays set for good: every later get from this lane fails, even for texts written earlier.
  if (!*lane.spool) lane.failed = true;
  lane.end += text.size();
  return place;
}

std::size_t ReportParts::put(std::string text) {
  if (spooled()) {
    const Place place = append(text);
    std::lock_guard<std::mutex> lock(mutex_);
    places_.push_back(place);
    return places_.size() - 1;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  texts_.push_back(std::move(text));
  return texts_.size() - 1;
}

void ReportParts::replace(std::size_t number, std::string text) {
  if (spooled()) {
    // The old bytes stay in the file unused: replacing a 10-byte text at offset 0 when the end is
    // 15 stores the new one at 15.
    const Place place = append(text);
    std::lock_guard<std::mutex> lock(mutex_);
    places_[number] = place;
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  texts_[number] = std::move(text);
}

bool ReportParts::get(std::size_t number, std::string& text, std::string& err) const {
  Place place;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!spooled()) {
      text = texts_[number];
      return true;
    }
    place = places_[number];
  }
  Lane& lane = *lanes_[place.lane];
  std::lock_guard<std::mutex> lock(lane.mutex);
  text.resize(place.size);
  lane.spool->seekg(static_cast<std::streamoff>(place.offset));
  lane.spool->read(&text[0], static_cast<std::streamsize>(place.size));
  if (lane.failed || !*lane.spool) {
    // Resets the stream's error state so that one failed read doesn't block later ones.
    lane.spool->clear();
    err = texts::overlayer::report_spool_failed;
    return false;
  }
  return true;
}

std::uint64_t ReportParts::size(std::size_t number) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return spooled() ? places_[number].size : texts_[number].size();
}
