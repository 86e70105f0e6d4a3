// The texts of a report's game-file parts, each put once a task has filled
// it and taken back by a task of a later patch folder or by the final write.
// They are kept in memory, or, when the report's place is known before the
// run, in temporary files beside that place (removed when the store ends),
// so that a large run never holds its whole report. Safe to use from the
// tasks' threads at once: the temporary files are written side by side, each
// thread keeping to one of them.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform.h"

class ReportParts {
 public:
  ReportParts() = default;
  ~ReportParts();
  ReportParts(const ReportParts&) = delete;
  ReportParts& operator=(const ReportParts&) = delete;

  // Keeps the texts put from now on in temporary files beside `path`.
  // False, with `err`, when they cannot be made; the texts then stay in
  // memory.
  bool spool_beside(const std::string& path, std::string& err);

  // Keeps `text` as a new part; returns its number.
  std::size_t put(std::string text);
  // Replaces the text of part `number`.
  void replace(std::size_t number, std::string text);
  // The text of part `number` into `text`. False, with `err`, when the
  // temporary file could not be read back.
  bool get(std::size_t number, std::string& text, std::string& err) const;
  // The size of part `number` in bytes.
  std::uint64_t size(std::size_t number) const;

 private:
  // One temporary file and what has been written to it.
  struct Lane {
    std::mutex mutex;
    platform::AtomicFile temp;  // owns the temporary file (never committed)
    std::unique_ptr<std::fstream> spool;
    std::uint64_t end = 0;
    bool failed = false;        // a write to it failed
    ~Lane() { spool.reset(); }  // closed before temp removes it
  };
  struct Place {
    std::size_t lane = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
  };
  bool spooled() const { return !lanes_.empty(); }
  // Appends `text` to the calling thread's temporary file.
  Place append(const std::string& text);

  mutable std::mutex mutex_;        // texts_ and places_
  std::vector<std::string> texts_;  // in memory
  std::vector<Place> places_;       // in the temporary files
  std::vector<std::unique_ptr<Lane>> lanes_;
};
