// What a run of the patch applier applies, worked out once per run from the
// ticks captured at run start: the packages by category, the unclassified
// packages, and the selections of exclusion rules.
//
// In a captured tree an item is *ticked* when its state is checked, and
// *marked* when it is checked or partly checked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "run_context.h"

// A ticked rule, as the tree selected it.
struct RuleSelection {
  // Category form: the text of the marked rule category item and its ticked
  // rule file items (maybe none). File form: the marked rule file items
  // directly below the rule item.
  bool category_form = false;
  std::string category_text;
  NameList files;
};

struct Selection {
  // Category name → package keys to apply; only categories with some.
  std::vector<std::pair<std::string, NameList>> categorised;
  NameList unclassified;
  // Displayed rule name → selection; a later rule item of one name replaces
  // the earlier entry and keeps its place.
  std::vector<std::pair<std::string, RuleSelection>> rules;
};

// The run's two progress counts: steps known (rito_ca) and steps done (rito_i).
struct Progress {
  std::size_t known = 0;
  std::size_t done = 0;
};

// The progress text "进度：{done}/{known}".
std::string progress_text(const Progress& progress);

// The collection phase: reports "进度：0/0" first, then walks the captured
// roots, changing `progress` as it discovers and finishes steps and calling
// `report` with the progress text after every change.
Selection collect_selection(const RunContext& context, Progress& progress,
                            const std::function<void(const std::string&)>& report);

// The exclusion patterns of the package `package` as a package of category
// `category`, or as an unclassified package when `category` is null: the
// `match` entries of every configured rule that the selections make apply,
// in order (repeats kept). A rule without `match` adds nothing. With
// `rule_names`, the displayed name of the rule of each pattern goes there, at
// the pattern's position.
NameList exclusion_patterns(const std::string& package, const std::string* category, const Selection& selection,
                            const std::vector<Rule>& rules, NameList* rule_names = nullptr);
