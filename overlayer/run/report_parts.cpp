/*
 * Stores numbered texts in a vector or, once spool_ is set, as offset and size pairs into one
 * growing temporary file. A number is an index into the list of the mode in use, so spool_beside
 * has to come before the first put. The public methods take mutex_, because they share the lists
 * and the stream's position.
 */
#include "report_parts.h"
#include "texts/texts.h"

#include <filesystem>
#include <utility>

ReportParts::~ReportParts() {
  // The temporary file is closed before temp_ removes it.
  spool_.reset();
}

bool ReportParts::spool_beside(const std::string& path, std::string& err) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!temp_.open(path, err)) return false;
  const std::string temp = temp_.release_temp();
  // Kept local until it has opened, so a failure leaves spool_ null and the store in memory.
  auto spool = std::make_unique<std::fstream>(std::filesystem::u8path(temp),
                                              std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
  if (!*spool) {
    err = texts::overlayer::report_spool_not_opened(temp);
    return false;
  }
  spool_ = std::move(spool);
  return true;
}

// The caller holds mutex_. Text goes to the end even when it replaces a part; the old bytes stay
// unused.
ReportParts::Place ReportParts::append_locked(const std::string& text) {
  Place place{end_, text.size()};
  spool_->seekp(static_cast<std::streamoff>(end_));
  spool_->write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!*spool_) failed_ = true;
  end_ += text.size();
  return place;
}

std::size_t ReportParts::put(std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (spooled()) {
    places_.push_back(append_locked(text));
    return places_.size() - 1;
  }
  texts_.push_back(std::move(text));
  return texts_.size() - 1;
}

void ReportParts::replace(std::size_t number, std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (spooled()) {
    places_[number] = append_locked(text);
  } else {
    texts_[number] = std::move(text);
  }
}

bool ReportParts::get(std::size_t number, std::string& text, std::string& err) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!spooled()) {
    text = texts_[number];
    return true;
  }
  const Place& place = places_[number];
  text.resize(place.size);
  spool_->seekg(static_cast<std::streamoff>(place.offset));
  spool_->read(&text[0], static_cast<std::streamsize>(place.size));
  if (failed_ || !*spool_) {
    // Lets later reads try again; failed_ stays set, so a lost write keeps failing them.
    spool_->clear();
    err = texts::overlayer::report_spool_failed;
    return false;
  }
  return true;
}

std::uint64_t ReportParts::size(std::size_t number) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return spooled() ? places_[number].size : texts_[number].size();
}
