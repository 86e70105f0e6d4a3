/*
 * Derives the headline from counts made elsewhere: a sum, a percentage and the first step whose
 * count is not zero.
 */
#include "status_headline.h"

#include "console/progress_text.h"
#include "texts/texts.h"

std::size_t texts_shown_in_chinese(const StatusCounts& c) { return c.shown_final + c.shown_official + c.shown_machine; }

std::string percent_down(std::size_t part, std::size_t whole) {
  // Counts whole tenths of a per cent and drops the rest: 2 of 3 gives 666, written as "66.6%".
  // The long double factor keeps the product from overflowing std::size_t.
  const std::size_t tenths = whole == 0 ? 0 : static_cast<std::size_t>(part * 1000.0L / whole);
  std::string text;
  append_count(text, tenths / 10);
  text += '.';
  append_count(text, tenths % 10);
  return text + '%';
}

// The order of the tests is the priority, so a later step shows only when the counts tested before
// it are 0.
std::string next_step(const WorkStatus& status) {
  const StatusCounts& t = status.total;
  if (t.texts == 0) return texts::statusboard::step_harvest_text();
  if (t.corrections_not_stored > 0) return texts::statusboard::step_store_corrections_text(t.corrections_not_stored);
  if (t.final_stale > 0) return texts::statusboard::step_review_changed_text(t.final_stale);
  if (t.findings > 0) return texts::statusboard::step_review_findings_text(t.findings);
  if (t.machine_missing + t.machine_stale > 0)
    return texts::statusboard::step_translate_text(t.machine_missing + t.machine_stale);
  if (t.shown_nothing > 0) return texts::statusboard::step_review_english_text(t.shown_nothing);
  return texts::statusboard::step_build_text();
}
