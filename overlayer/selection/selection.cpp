/*
 * Turns the ticks captured in a run context into a Selection, and from that and the configured
 * rules works out the exclusion patterns of a package. collect_selection walks the three roots in
 * turn, and its helpers change the shared Progress through one Steps object, which reports as it
 * counts. The known count grows during the walk, so the total is not final until the end.
 * exclusion_patterns needs the finished Selection but changes nothing in it, so it can be called
 * repeatedly for different packages and categories.
 */
#include "selection.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "keyed_list.h"

namespace {

// A rule's classify list names all categories, or the unclassified
// packages, by the texts of the tree's roots.
constexpr std::string_view kAllCategories = kRecognisedRoot;
constexpr std::string_view kUnclassified = kUnclassifiedRoot;

bool ticked(const TreeNode& node) { return node.state == CheckState::checked; }

bool marked(const TreeNode& node) { return node.state != CheckState::unchecked; }

bool has_entry(const NameList& list, std::string_view entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

bool has_entry(const NameList* list, std::string_view entry) { return list != nullptr && has_entry(*list, entry); }

bool contains_text(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The two counts together with the report that follows every step.
class Steps {
 public:
  // Keeps references, so both the counts and the callback must outlive this object.
  Steps(Progress& progress, const std::function<void(const std::string&)>& report)
      : progress_(progress), report_(report) {}

  void show() const { report_(progress_text(progress_)); }
  // Reports even for a count of 0, so an item without children repeats the previous text.
  void discover(std::size_t count) {
    progress_.known += count;
    show();
  }
  void finish_one() {
    progress_.done += 1;
    show();
  }

 private:
  Progress& progress_;
  const std::function<void(const std::string&)>& report_;
};

// The root of categories: category items, each with package items.
void collect_categorised(const TreeNode& root, Steps& steps, Selection& selection) {
  // With one marked category of two packages the reports run 0/1, 0/2, 0/4, then 1/4 to 4/4. An
  // unmarked root gives 0/1 and 1/1, and its children are not counted.
  steps.discover(1);
  if (marked(root)) {
    steps.discover(root.children.size());
    for (const TreeNode& category : root.children) {
      if (marked(category)) {
        steps.discover(category.children.size());
        NameList keys;
        for (const TreeNode& package : category.children) {
          if (ticked(package)) keys.push_back(package.name);
          steps.finish_one();
        }
        // A category can be marked and still have no ticked package; it is then left out.
        if (!keys.empty()) selection.categorised.emplace_back(category.name, std::move(keys));
      }
      // Finished for unmarked categories too, since they were counted as discovered with the
      // root's children.
      steps.finish_one();
    }
  }
  steps.finish_one();
}

// The root of unclassified packages: package items directly below it. Its
// own tick does not matter.
void collect_unclassified(const TreeNode& root, Steps& steps, Selection& selection) {
  steps.discover(1);
  steps.discover(root.children.size());
  for (const TreeNode& package : root.children) {
    // A partly ticked package does not count; it has to be fully ticked.
    if (ticked(package)) selection.unclassified.push_back(package.name);
    steps.finish_one();
  }
  steps.finish_one();
}

// One rule item: its marked "文件" children make the file form; else the last
// marked "分类" child, with its ticked file items, makes the category form.
void collect_rule(const TreeNode& rule_item, Steps& steps, KeyedList<RuleSelection>& rules) {
  steps.discover(rule_item.children.size());
  RuleSelection file_form;
  std::optional<RuleSelection> category_form;
  for (const TreeNode& child : rule_item.children) {
    if (marked(child) && child.kind == kCategoryKind) {
      steps.discover(child.children.size());
      RuleSelection form;
      form.category_form = true;
      form.category_text = child.name;
      for (const TreeNode& file : child.children) {
        if (ticked(file)) form.files.push_back(file.name);
        steps.finish_one();
      }
      category_form = std::move(form);
    } else if (marked(child) && child.kind == kFileKind) {
      file_form.files.push_back(child.name);
    }
    steps.finish_one();
  }
  // File children win over a category child. With neither, nothing is put, and an earlier entry of
  // the same name stays as it was.
  if (!file_form.files.empty()) {
    rules.put(rule_item.name, std::move(file_form));
  } else if (category_form) {
    rules.put(rule_item.name, std::move(*category_form));
  }
}

// The root of rules: rule items, each with category or file children.
void collect_rules(const TreeNode& root, Steps& steps, Selection& selection) {
  steps.discover(1);
  if (marked(root)) {
    steps.discover(root.children.size());
    KeyedList<RuleSelection> rules;
    for (const TreeNode& rule_item : root.children) {
      if (marked(rule_item)) collect_rule(rule_item, steps, rules);
      steps.finish_one();
    }
    selection.rules = std::move(rules).take();
  }
  steps.finish_one();
}

// True when the classify list of `rule` names the package's category (or all
// categories), or, for an unclassified package, names the unclassified.
bool rule_classifies(const Rule& rule, const std::string* category) {
  // Compares whole entries of the rule's own list, which is stricter than the text search in
  // exclusion_patterns. A null `category` stands for an unclassified package.
  const NameList* classify = rule_list(rule, "classify");
  if (category == nullptr) return has_entry(classify, kUnclassified);
  return has_entry(classify, *category) || has_entry(classify, kAllCategories);
}

void append_matches(const Rule& rule, const std::string& name, NameList& patterns, NameList* rule_names) {
  const NameList* match = rule_list(rule, "match");
  if (match == nullptr) return;
  patterns.insert(patterns.end(), match->begin(), match->end());
  // Adds the name once per pattern, so that both lists stay aligned: three match entries add three
  // patterns and three copies of the name.
  if (rule_names != nullptr) rule_names->insert(rule_names->end(), match->size(), name);
}

}  // namespace

std::string progress_text(const Progress& progress) {
  return "进度：" + std::to_string(progress.done) + "/" + std::to_string(progress.known);
}

Selection collect_selection(const RunContext& context, Progress& progress,
                            const std::function<void(const std::string&)>& report) {
  // What the walk discovers it also finishes, so counts that start at 0/0 end equal. An absent
  // root adds no steps.
  Steps steps(progress, report);
  Selection selection;
  steps.show();
  if (context.tree_items1) collect_categorised(*context.tree_items1, steps, selection);
  if (context.tree_items2) collect_unclassified(*context.tree_items2, steps, selection);
  if (context.tree_items3) collect_rules(*context.tree_items3, steps, selection);
  return selection;
}

NameList exclusion_patterns(const std::string& package, const std::string* category, const Selection& selection,
                            const std::vector<Rule>& rules, NameList* rule_names) {
  NameList patterns;
  for (const auto& [name, chosen] : selection.rules) {
    if (chosen.category_form) {
      // The text is the joined classify list, so this search can hit part of a longer name: "ui"
      // is found in "gui,maps". rule_classifies below then compares whole entries and turns such a
      // rule down.
      const bool considered = category != nullptr ? contains_text(chosen.category_text, *category) ||
                                                        contains_text(chosen.category_text, kAllCategories)
                                                  : contains_text(chosen.category_text, kUnclassified);
      // No ticked file means no limit by file: the rule then applies to any package of a matching
      // category.
      const bool any_file = chosen.files.empty();
      if (!considered || (!any_file && !has_entry(chosen.files, package))) continue;
      for (const Rule& rule : rules) {
        // Several configured rules may share a displayed name. All of them are tried, in
        // configuration order, and must pass on their own lists, because the selection records the
        // name alone.
        if (rule_display_name(rule) != name || !rule_classifies(rule, category)) continue;
        if (!any_file && !has_entry(rule_list(rule, "files"), package)) continue;
        append_matches(rule, name, patterns, rule_names);
      }
    } else {
      // The category plays no part in the file form. The package must be among the chosen files
      // and, below, in the rule's own files list, which separates rules of the same name.
      if (!has_entry(chosen.files, package)) continue;
      for (const Rule& rule : rules) {
        if (rule_display_name(rule) == name && has_entry(rule_list(rule, "files"), package))
          append_matches(rule, name, patterns, rule_names);
      }
    }
  }
  return patterns;
}
