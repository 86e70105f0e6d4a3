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

struct PackageTexts {
  const std::string& package;
  const json::Object& english;
  const json::Object& official;
  const json::Object& machine;
  const json::Object& final_pairs;
};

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

StatusCounts package_status(WorkStatus& status, const PackageTexts& p) {
  StatusCounts counts;
  for (const json::Member& text : p.english) {
    ++counts.texts;
    const std::string english = value_text(text.value);
    const json::Value* official = p.official.find(text.key);
    const bool has_official = official != nullptr && !official->is_empty();
    if (has_official) ++counts.official;

    const json::Value* machine = p.machine.find(text.key);
    const EntryState machine_state = machine_state_of(machine, text.value);
    switch (machine_state) {
      case EntryState::current:
        ++counts.machine_current;
        check_pair(status, counts, p.package, text.key, PairCollection::machine, english, machine->items()[1]);
        break;
      case EntryState::current_bare:
        ++counts.machine_current;
        break;
      case EntryState::stale:
        ++counts.machine_stale;
        note_change(status, p.package, text.key, PairCollection::machine, *machine, english);
        break;
      case EntryState::missing:
        if (!is_plain_english(english)) {
          ++counts.machine_never_sent;
        } else {
          ++counts.machine_missing;
        }
        break;
    }

    const json::Value* final_pair = p.final_pairs.find(text.key);
    const EntryState final_state = final_state_of(final_pair, text.value);
    switch (final_state) {
      case EntryState::current:
        ++counts.final_current;
        check_pair(status, counts, p.package, text.key, PairCollection::final_pair, english, final_pair->items()[1]);
        break;
      case EntryState::stale:
        ++counts.final_stale;
        note_change(status, p.package, text.key, PairCollection::final_pair, *final_pair, english);
        break;
      case EntryState::current_bare:  // only a machine entry is bare
      case EntryState::missing:
        ++counts.final_missing;
        break;
    }

    if (final_state == EntryState::current) {
      ++counts.shown_final;
    } else if (has_official) {
      ++counts.shown_official;
    } else if (machine_state == EntryState::current) {
      ++counts.shown_machine;
    } else {
      ++counts.shown_nothing;
    }
  }
  // Final pairs of keys the source no longer has.
  for (const json::Member& pair : p.final_pairs) {
    if (pair.value.is_empty() || p.english.find(pair.key) != nullptr) continue;
    ++counts.final_removed;
    const bool is_pair = pair.value.is_array() && pair.value.items().size() == 2;
    status.removed.push_back({p.package, pair.key, is_pair ? value_text(pair.value.items()[0]) : std::string(),
                              is_pair ? value_text(pair.value.items()[1]) : value_text(pair.value)});
  }
  return counts;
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

WorkStatus text_status(const Collection& source, const Collection& official, const Collection& machine,
                       const Collection& final_collection) {
  WorkStatus status;
  auto add_package = [&](const std::string& package, const json::Object& english) {
    const PackageTexts texts{package, english, package_map(official, package), package_map(machine, package),
                             package_map(final_collection, package)};
    status.packages.push_back({package, package_status(status, texts)});
    status.total.add(status.packages.back().counts);
  };
  for (const json::Member& package : source) {
    add_package(package.key, package.value.is_object() ? package.value.members() : no_texts);
  }
  for (const json::Member& package : final_collection) {
    if (source.find(package.key) == nullptr && package.value.is_object() && !package.value.members().empty()) {
      add_package(package.key, no_texts);
    }
  }
  return status;
}
