// Where each text of the working folder stands: the states of its machine and
// final pairs against the current English text, counted per package and in
// total, with the lists behind the counts (changed texts, check findings,
// removed keys).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bao_bao_1/collection.h"
#include "translation_checks.h"

// The figures of one package, or of all packages together.
struct StatusCounts {
  std::size_t texts = 0;     // string keys of the source collection
  std::size_t official = 0;  // of them with a non-empty official text
  // Machine entry, by the rule autotrans acts on: current (made for the
  // current English, is_made_for, so that autotrans skips the text), stale (a
  // pair made for an older English), never sent (anything else, and the
  // English fails the plain-English test), missing (anything else, and the
  // English would be sent). A current entry that is no current translation
  // pair (the English half alone, a translation half that is no text, more
  // than two elements) holds no translation: it counts here, but is neither
  // shown nor checked. An English value that is no string (a number) has
  // the final pair's rule.
  std::size_t machine_current = 0;
  std::size_t machine_stale = 0;
  std::size_t machine_missing = 0;
  std::size_t machine_never_sent = 0;
  // Final pair: current (an array of two whose first element is the English,
  // is_pair_for), stale (one whose first element is another text), missing
  // (anything else).
  std::size_t final_current = 0;
  std::size_t final_stale = 0;
  std::size_t final_missing = 0;
  // Final pairs whose package or string key the source collection lacks.
  std::size_t final_removed = 0;
  // What a player sees of each text, the best first: a current final pair,
  // else the official text, else a current machine pair, else nothing.
  std::size_t shown_final = 0;
  std::size_t shown_official = 0;
  std::size_t shown_machine = 0;
  std::size_t shown_nothing = 0;
  std::size_t findings = 0;
  // Texts typed into "人工修正" of the review workbooks that the final
  // collection does not hold yet.
  std::size_t corrections_not_stored = 0;

  void add(const StatusCounts& other);
};

struct PackageStatus {
  std::string package;
  StatusCounts counts;
};

// The two collections that hold pairs.
enum class PairCollection { machine, final_pair };

// A pair made for an English text that has changed since.
struct ChangedText {
  std::string package;
  std::string key;
  PairCollection collection = PairCollection::final_pair;
  std::string old_english;
  std::string new_english;
  std::string old_translation;
};

// A current translation that one check rule flags.
struct TextFinding {
  std::string package;
  std::string key;
  PairCollection collection = PairCollection::final_pair;
  std::string english;
  std::string translation;
  CheckFinding finding;
};

// A final pair of a string key the game no longer has.
struct RemovedKey {
  std::string package;
  std::string key;
  std::string english;
  std::string translation;
};

struct WorkStatus {
  // The source collection's packages in its order, then the packages that
  // only the final collection holds.
  std::vector<PackageStatus> packages;
  StatusCounts total;
  std::vector<ChangedText> changed;
  std::vector<TextFinding> findings;
  std::vector<RemovedKey> removed;
};

// "machine" or "final": the name a collection goes by in the JSON report.
const char* collection_name(PairCollection collection);

// The text form of a collection value: a string as itself, a number as its
// literal, anything else as its JSON text ("" for null).
std::string value_text(const json::Value& value);

// Counts the texts of a source collection against the other three
// collections, taken one after the other, so that a caller can let each go
// before it reads the next: only a few bits per text and the lists are kept
// between them. The source collection must outlive the counter.
class StatusCounter {
 public:
  explicit StatusCounter(const Collection& source);

  void take_official(const Collection& official);
  void take_machine(const Collection& machine);
  // The last: what a player sees needs the other two. Returns the figures
  // and lists, the same as text_status of the four.
  WorkStatus take_final(const Collection& final_collection);

 private:
  // What the earlier collections hold for a text, by its place in the
  // source.
  // (A current machine entry without a translation is not held.)
  enum Held : unsigned char { official_text = 1, current_machine = 2 };
  template <typename Take>
  void each_text(const Collection& other, Take take);

  const Collection& source_;
  WorkStatus status_;
  std::vector<unsigned char> held_;
  // Where in the source the machine's changed texts and findings are, to
  // merge them with the final collection's in the order of the texts.
  std::vector<std::size_t> machine_changed_at_;
  std::vector<std::size_t> machine_findings_at_;
};

// The figures and lists of the four collections. Reads them only.
WorkStatus text_status(const Collection& source, const Collection& official, const Collection& machine,
                       const Collection& final_collection);
