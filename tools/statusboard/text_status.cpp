#include "text_status.h"

#include "BaiduTranslate/plain_english.h"
#include "bao_bao_1/json_text.h"

namespace {

const json::Object no_texts;

// The package's map in `collection` when there is one; otherwise an empty one.
const json::Object& package_map(const Collection& collection, const std::string& package) {
  const json::Object* texts = package_texts(collection, package);
  return texts != nullptr ? *texts : no_texts;
}

// The state of the entry a machine or final collection holds for a text.
enum class EntryState {
  current,       // a pair made for the current English: counted, shown and checked
  current_bare,  // a machine entry made for the current English with no
                 // translation to show or check: counted current only
  stale,         // a pair made for an older English
  missing,       // anything else: nothing, an empty value, another shape
};

// The state of a final entry: a pair for the English (is_pair_for) is
// current; any other array of two whose first element is a text is stale.
EntryState final_state_of(const json::Value* entry, const json::Value& english) {
  if (is_pair_for(entry, english)) return EntryState::current;
  const bool pair_of_a_text =
      entry != nullptr && entry->is_array() && entry->items().size() == 2 && is_text_value(entry->items()[0]);
  return pair_of_a_text ? EntryState::stale : EntryState::missing;
}

// The state of a machine entry. An entry made for the English text, which
// autotrans skips (is_made_for), is current: with its translation when it is
// a current translation pair, bare otherwise. Every other entry, and every
// entry of an English value that is no string, is judged as a final one.
EntryState machine_state_of(const json::Value* entry, const json::Value& english) {
  if (english.is_string() && is_made_for(entry, english.text())) {
    return pair_state(entry, english.text()) == PairState::current ? EntryState::current : EntryState::current_bare;
  }
  return final_state_of(entry, english);
}

void check_pair(WorkStatus& status, StatusCounts& counts, const std::string& package, const std::string& key,
                PairCollection collection, const std::string& english, const json::Value& translation) {
  const std::string text = value_text(translation);
  for (CheckFinding& finding : check_translation(english, text)) {
    ++counts.findings;
    status.findings.push_back({package, key, collection, english, text, std::move(finding)});
  }
}

void note_change(WorkStatus& status, const std::string& package, const std::string& key, PairCollection collection,
                 const json::Value& pair, const std::string& english) {
  status.changed.push_back(
      {package, key, collection, value_text(pair.items()[0]), english, value_text(pair.items()[1])});
}

// Final pairs of keys the source no longer has.
void note_removed(WorkStatus& status, StatusCounts& counts, const std::string& package, const json::Object& english,
                  const json::Object& final_pairs) {
  for (const json::Member& pair : final_pairs) {
    if (pair.value.is_empty() || english.find(pair.key) != nullptr) continue;
    ++counts.final_removed;
    const bool is_pair = pair.value.is_array() && pair.value.items().size() == 2;
    status.removed.push_back({package, pair.key, is_pair ? value_text(pair.value.items()[0]) : std::string(),
                              is_pair ? value_text(pair.value.items()[1]) : value_text(pair.value)});
  }
}

const json::Object& texts_of(const json::Member& package) {
  return package.value.is_object() ? package.value.members() : no_texts;
}

}  // namespace

void StatusCounts::add(const StatusCounts& o) {
  texts += o.texts;
  official += o.official;
  machine_current += o.machine_current;
  machine_stale += o.machine_stale;
  machine_missing += o.machine_missing;
  machine_never_sent += o.machine_never_sent;
  final_current += o.final_current;
  final_stale += o.final_stale;
  final_missing += o.final_missing;
  final_removed += o.final_removed;
  shown_final += o.shown_final;
  shown_official += o.shown_official;
  shown_machine += o.shown_machine;
  shown_nothing += o.shown_nothing;
  findings += o.findings;
  corrections_not_stored += o.corrections_not_stored;
}

const char* collection_name(PairCollection collection) {
  return collection == PairCollection::machine ? "machine" : "final";
}

std::string value_text(const json::Value& value) {
  if (is_text_value(value)) return value.text();
  if (value.is_null()) return std::string();
  return json::to_text(value);
}

StatusCounter::StatusCounter(const Collection& source) : source_(source) {
  std::size_t texts = 0;
  for (const json::Member& package : source) {
    StatusCounts counts;
    counts.texts = texts_of(package).size();
    texts += counts.texts;
    status_.packages.push_back({package.key, counts});
  }
  held_.assign(texts, 0);
}

// Calls take(package key, text, entry of `other` or null, counts of the
// package, place of the text) for every text of the source in order.
template <typename Take>
void StatusCounter::each_text(const Collection& other, Take take) {
  std::size_t at = 0;
  std::size_t p = 0;
  for (const json::Member& package : source_) {
    const json::Object& entries = package_map(other, package.key);
    StatusCounts& counts = status_.packages[p++].counts;
    for (const json::Member& text : texts_of(package)) take(package.key, text, entries.find(text.key), counts, at++);
  }
}

void StatusCounter::take_official(const Collection& official) {
  each_text(official, [this](const std::string&, const json::Member&, const json::Value* entry, StatusCounts& counts,
                             std::size_t at) {
    if (entry == nullptr || entry->is_empty()) return;
    ++counts.official;
    held_[at] |= official_text;
  });
}

void StatusCounter::take_machine(const Collection& machine) {
  each_text(machine, [this](const std::string& package, const json::Member& text, const json::Value* entry,
                            StatusCounts& counts, std::size_t at) {
    switch (machine_state_of(entry, text.value)) {
      case EntryState::current:
        ++counts.machine_current;
        held_[at] |= current_machine;
        check_pair(status_, counts, package, text.key, PairCollection::machine, value_text(text.value),
                   entry->items()[1]);
        machine_findings_at_.resize(status_.findings.size(), at);
        break;
      case EntryState::current_bare:  // counted, but nothing to show
        ++counts.machine_current;
        break;
      case EntryState::stale:
        ++counts.machine_stale;
        note_change(status_, package, text.key, PairCollection::machine, *entry, value_text(text.value));
        machine_changed_at_.push_back(at);
        break;
      case EntryState::missing:
        if (!is_plain_english(value_text(text.value))) {
          ++counts.machine_never_sent;
        } else {
          ++counts.machine_missing;
        }
        break;
    }
  });
}

WorkStatus StatusCounter::take_final(const Collection& final_collection) {
  // The machine's changed texts and findings go back into the lists in the
  // order of the texts, each before the final collection's of its text.
  std::vector<ChangedText> machine_changed = std::move(status_.changed);
  std::vector<TextFinding> machine_findings = std::move(status_.findings);
  status_.changed.clear();
  status_.findings.clear();
  std::size_t next_changed = 0;
  std::size_t next_finding = 0;
  const auto machine_items_up_to = [&](std::size_t at) {
    for (; next_changed < machine_changed.size() && machine_changed_at_[next_changed] <= at; ++next_changed) {
      status_.changed.push_back(std::move(machine_changed[next_changed]));
    }
    for (; next_finding < machine_findings.size() && machine_findings_at_[next_finding] <= at; ++next_finding) {
      status_.findings.push_back(std::move(machine_findings[next_finding]));
    }
  };

  std::size_t at = 0;
  std::size_t p = 0;
  for (const json::Member& package : source_) {
    const json::Object& english = texts_of(package);
    const json::Object& final_pairs = package_map(final_collection, package.key);
    StatusCounts& counts = status_.packages[p++].counts;
    for (const json::Member& text : english) {
      machine_items_up_to(at);
      const json::Value* final_pair = final_pairs.find(text.key);
      const EntryState final_state = final_state_of(final_pair, text.value);
      switch (final_state) {
        case EntryState::current:
          ++counts.final_current;
          check_pair(status_, counts, package.key, text.key, PairCollection::final_pair, value_text(text.value),
                     final_pair->items()[1]);
          break;
        case EntryState::stale:
          ++counts.final_stale;
          note_change(status_, package.key, text.key, PairCollection::final_pair, *final_pair, value_text(text.value));
          break;
        case EntryState::current_bare:  // only a machine entry is bare
        case EntryState::missing:
          ++counts.final_missing;
          break;
      }
      if (final_state == EntryState::current) {
        ++counts.shown_final;
      } else if (held_[at] & official_text) {
        ++counts.shown_official;
      } else if (held_[at] & current_machine) {
        ++counts.shown_machine;
      } else {
        ++counts.shown_nothing;
      }
      ++at;
    }
    note_removed(status_, counts, package.key, english, final_pairs);
  }
  machine_items_up_to(at);

  for (const json::Member& package : final_collection) {
    if (source_.find(package.key) == nullptr && package.value.is_object() && !package.value.members().empty()) {
      StatusCounts counts;
      note_removed(status_, counts, package.key, no_texts, package.value.members());
      status_.packages.push_back({package.key, counts});
    }
  }
  for (const PackageStatus& package : status_.packages) status_.total.add(package.counts);
  return std::move(status_);
}

WorkStatus text_status(const Collection& source, const Collection& official, const Collection& machine,
                       const Collection& final_collection) {
  StatusCounter counter(source);
  counter.take_official(official);
  counter.take_machine(machine);
  return counter.take_final(final_collection);
}
