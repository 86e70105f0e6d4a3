#include "selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr CheckState on = CheckState::checked;
constexpr CheckState part = CheckState::partially_checked;
constexpr CheckState off = CheckState::unchecked;

// --- Captured trees, built the way the window builds the package tree -------

TreeNode item(std::string name, std::string kind, CheckState state, std::vector<TreeNode> children = {}) {
  return TreeNode{std::move(name), std::move(kind), "", state, std::move(children)};
}
TreeNode root(std::string text, CheckState state, std::vector<TreeNode> children) {
  return item(std::move(text), "", state, std::move(children));
}
// A category item, or the category item of a rule.
TreeNode category(std::string name, CheckState state, std::vector<TreeNode> children = {}) {
  return item(std::move(name), "分类", state, std::move(children));
}
// A package item, or a rule file item.
TreeNode file(std::string name, CheckState state) { return item(std::move(name), "文件", state); }
TreeNode rule_item(std::string name, CheckState state, std::vector<TreeNode> children) {
  return item(std::move(name), "名称", state, std::move(children));
}

RunContext context(std::optional<TreeNode> recognised, std::optional<TreeNode> unclassified,
                   std::optional<TreeNode> rules) {
  RunContext c;
  c.tree_items1 = std::move(recognised);
  c.tree_items2 = std::move(unclassified);
  c.tree_items3 = std::move(rules);
  return c;
}
std::optional<TreeNode> recognised(CheckState state, std::vector<TreeNode> categories) {
  return root("已识别", state, std::move(categories));
}
std::optional<TreeNode> unclassified(CheckState state, std::vector<TreeNode> packages) {
  return root("未归类", state, std::move(packages));
}
std::optional<TreeNode> rules_root(CheckState state, std::vector<TreeNode> rule_items) {
  return root("不汉化过滤规则", state, std::move(rule_items));
}

// --- Results as text --------------------------------------------------------

// A list as "a|b|c".
std::string shown(const NameList& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += (i > 0 ? "|" : "") + list[i];
  return out;
}

// One line per category ("NAME: a|b"), one for the unclassified packages when
// there are some, one per rule selection ("rule NAME: category TEXT [a|b]" or
// "rule NAME: files [a|b]").
std::string shown(const Selection& s) {
  std::string out;
  for (const auto& [name, keys] : s.categorised) out += name + ": " + shown(keys) + "\n";
  if (!s.unclassified.empty()) out += "unclassified: " + shown(s.unclassified) + "\n";
  for (const auto& [name, r] : s.rules) {
    out += "rule " + name + ": ";
    out += r.category_form ? "category " + r.category_text + " [" + shown(r.files) + "]\n"
                           : "files [" + shown(r.files) + "]\n";
  }
  return out;
}

// Runs the collection from 0/0, recording every report.
struct Collected {
  Selection selection;
  Progress progress;
  std::vector<std::string> reports;
};
Collected collect(const RunContext& c) {
  Collected out;
  out.selection = collect_selection(c, out.progress, [&](const std::string& text) { out.reports.push_back(text); });
  return out;
}

// --- collect_selection ------------------------------------------------------

TEST(ProgressText, DoneThenKnown) {
  EXPECT_EQ(progress_text(Progress{0, 0}), "进度：0/0");
  EXPECT_EQ(progress_text(Progress{13, 7}), "进度：7/13");
}

TEST(CollectSelection, ReportsEveryStepOfAllThreeRoots) {
  const RunContext c = context(
      recognised(part, {category("UI", part, {file("a", on), file("b", off)}), category("HUD", off, {file("c", off)})}),
      unclassified(on, {file("u", on)}),
      rules_root(part,
                 {rule_item("R", part, {category("已识别", part, {file("a", on), file("b", off)}), file("x", off)})}));
  // Worked out by hand from the walk, as done/known:
  //   start 0/0
  //   已识别: root +1 known -> 0/1; marked, +2 categories -> 0/3;
  //     UI marked, +2 packages -> 0/5; a, b done -> 1/5, 2/5; UI done -> 3/5;
  //     HUD unmarked: done -> 4/5; root done -> 5/5
  //   未归类: root +1 -> 5/6; +1 package -> 5/7; u done -> 6/7; root done -> 7/7
  //   规则: root +1 -> 7/8; marked, +1 rule item -> 7/9; R marked, +2 children -> 7/11;
  //     分类 child marked, +2 file items -> 7/13; a, b done -> 8/13, 9/13;
  //     分类 child done -> 10/13; 文件 child (unmarked) done -> 11/13;
  //     R done -> 12/13; root done -> 13/13
  const std::vector<std::string> expected = {
      "进度：0/0",  "进度：0/1",   "进度：0/3",   "进度：0/5",   "进度：1/5",   "进度：2/5",
      "进度：3/5",  "进度：4/5",   "进度：5/5",   "进度：5/6",   "进度：5/7",   "进度：6/7",
      "进度：7/7",  "进度：7/8",   "进度：7/9",   "进度：7/11",  "进度：7/13",  "进度：8/13",
      "进度：9/13", "进度：10/13", "进度：11/13", "进度：12/13", "进度：13/13",
  };
  const Collected got = collect(c);
  EXPECT_EQ(got.reports, expected);
  EXPECT_EQ(got.progress.known, 13u);
  EXPECT_EQ(got.progress.done, 13u);
  EXPECT_EQ(shown(got.selection),
            "UI: a\n"
            "unclassified: u\n"
            "rule R: category 已识别 [a]\n");
}

TEST(CollectSelection, StartsFromTheProgressPassedIn) {
  Progress progress{5, 2};
  std::vector<std::string> reports;
  collect_selection(context(std::nullopt, unclassified(on, {}), std::nullopt), progress,
                    [&](const std::string& text) { reports.push_back(text); });
  const std::vector<std::string> expected = {"进度：2/5", "进度：2/6", "进度：2/6", "进度：3/6"};
  EXPECT_EQ(reports, expected);
}

TEST(CollectSelection, WhatTheTicksSelect) {
  struct Case {
    const char* what;
    RunContext context;
    std::string selection;  // as shown()
    std::string last_report;
  };
  const Case cases[] = {
      {"absent roots", context(std::nullopt, std::nullopt, std::nullopt), "", "进度：0/0"},
      // 已识别 1 + 1 category + 2 packages; 未归类 1 + 2 packages.
      {"partly ticked packages are not applied",
       context(recognised(on, {category("UI", part, {file("a", on), file("b", part)})}),
               unclassified(part, {file("u", on), file("v", part)}), std::nullopt),
       "UI: a\nunclassified: u\n", "进度：7/7"},
      // 1 + 2 categories + 2 + 1 packages.
      {"a category with no ticked package is not entered",
       context(recognised(part, {category("UI", part, {file("a", part), file("b", off)}),
                                 category("HUD", on, {file("c", on)})}),
               std::nullopt, std::nullopt),
       "HUD: c\n", "进度：6/6"},
      // 1 + 1 category; the unmarked category's packages are not counted.
      {"an unmarked category is not walked",
       context(recognised(part, {category("UI", off, {file("a", on)})}), std::nullopt, std::nullopt), "", "进度：2/2"},
      {"an unmarked 已识别 root is not walked",
       context(recognised(off, {category("UI", on, {file("a", on)})}), std::nullopt, std::nullopt), "", "进度：1/1"},
      // 1 + 1 package.
      {"the 未归类 root's own tick does not matter",
       context(std::nullopt, unclassified(off, {file("u", on)}), std::nullopt), "unclassified: u\n", "进度：2/2"},
      {"an unmarked rules root contributes nothing but counts its step",
       context(std::nullopt, std::nullopt, rules_root(off, {rule_item("R", on, {file("x", on)})})), "", "进度：1/1"},
      // 1 + 1 rule item + 3 children.
      {"file form takes the marked file items only",
       context(std::nullopt, std::nullopt,
               rules_root(part, {rule_item("R", part, {file("x", on), file("y", off), file("z", on)})})),
       "rule R: files [x|z]\n", "进度：5/5"},
      // 1 + 1 rule item + 1 child + 3 file items.
      {"category form with ticked file items",
       context(
           std::nullopt, std::nullopt,
           rules_root(part, {rule_item("R", part,
                                       {category("UI,HUD", part, {file("a", on), file("b", off), file("c", part)})})})),
       "rule R: category UI,HUD [a]\n", "进度：6/6"},
      // 1 + 1 rule item + 1 child.
      {"category form without file items",
       context(std::nullopt, std::nullopt, rules_root(on, {rule_item("R", on, {category("已识别", on)})})),
       "rule R: category 已识别 []\n", "进度：3/3"},
      // 1 + 1 rule item + 1 child + 2 file items.
      {"category form whose file items are none ticked",
       context(std::nullopt, std::nullopt,
               rules_root(part, {rule_item("R", part, {category("未归类", part, {file("a", off), file("b", part)})})})),
       "rule R: category 未归类 []\n", "进度：5/5"},
      // 1 + 1 rule item + 2 children.
      {"file form wins over category form",
       context(std::nullopt, std::nullopt,
               rules_root(part, {rule_item("R", part, {category("UI", on), file("x", on)})})),
       "rule R: files [x]\n", "进度：4/4"},
      // 1 + 2 rule items + 2 children of S (R is unmarked).
      {"unmarked rule items and children contribute nothing",
       context(std::nullopt, std::nullopt,
               rules_root(part, {rule_item("R", off, {file("x", on)}),
                                 rule_item("S", part, {category("UI", off, {file("a", on)}), file("y", off)})})),
       "", "进度：5/5"},
      // 1 + 3 rule items + 1 child each.
      {"a later rule item of the same name replaces the entry in its place",
       context(std::nullopt, std::nullopt,
               rules_root(part, {rule_item("R", part, {file("x", on)}), rule_item("S", on, {file("y", on)}),
                                 rule_item("R", on, {category("HUD", on)})})),
       "rule R: category HUD []\nrule S: files [y]\n", "进度：7/7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Collected got = collect(c.context);
    EXPECT_EQ(shown(got.selection), c.selection);
    ASSERT_FALSE(got.reports.empty());
    EXPECT_EQ(got.reports.front(), "进度：0/0");
    EXPECT_EQ(got.reports.back(), c.last_report);
    EXPECT_EQ(got.progress.done, got.progress.known);
  }
}

// --- exclusion_patterns -----------------------------------------------------

// The configured rules, in file order.
const std::vector<Rule>& configured_rules() {
  static const std::vector<Rule> rules = {
      {{"name", {"界面"}}, {"classify", {"UI"}}, {"match", {"ui_"}}},
      {{"name", {"头显"}}, {"classify", {"HUD"}}, {"match", {"hud_"}}},
      {{"name", {"全部"}}, {"classify", {"已识别"}}, {"match", {"all_"}}},
      {{"name", {"散件"}}, {"classify", {"未归类"}}, {"match", {"loose_"}}},
      {{"name", {"指定"}}, {"classify", {"UI", "未归类"}}, {"files", {"a", "b"}}, {"match", {"f_"}}},
      {{"name", {"文件"}}, {"files", {"a"}}, {"match", {"file_"}}},
      {{"name", {"空"}}, {"match", {"never_"}}},
      {{"name", {"无匹配"}}, {"classify", {"已识别"}}, {"files", {"a"}}},
      {{"name", {"重复"}}, {"classify", {"已识别"}}, {"match", {"all_", "all_"}}},
      {{"name", {"双份"}}, {"classify", {"UI"}}, {"match", {"d1", "d2"}}},
      {{"name", {"双份"}}, {"classify", {"已识别"}}, {"match", {"d3"}}},
      {{"name", {"甲", "乙"}}, {"files", {"a"}}, {"match", {"comma_"}}},
  };
  return rules;
}

std::pair<std::string, RuleSelection> category_form(std::string name, std::string text, NameList files = {}) {
  return {std::move(name), RuleSelection{true, std::move(text), std::move(files)}};
}
std::pair<std::string, RuleSelection> file_form(std::string name, NameList files) {
  return {std::move(name), RuleSelection{false, "", std::move(files)}};
}

TEST(ExclusionPatterns, WhichRulesApply) {
  struct Case {
    std::vector<std::pair<std::string, RuleSelection>> selected;
    std::string package;
    std::optional<std::string> category;  // none: unclassified
    std::string patterns;                 // as shown()
  };
  const Case cases[] = {
      // Category form, by the package's category.
      {{category_form("界面", "UI")}, "k", "UI", "ui_"},
      {{category_form("界面", "UI")}, "k", "HUD", ""},
      {{category_form("界面", "UI")}, "k", std::nullopt, ""},
      {{category_form("界面", "HUD,UI")}, "k", "UI", "ui_"},
      {{category_form("界面", "UI2")}, "k", "UI", "ui_"},  // plain text search in the item's text
      // A package in two categories, once per category.
      {{category_form("界面", "UI"), category_form("头显", "HUD")}, "k", "UI", "ui_"},
      {{category_form("界面", "UI"), category_form("头显", "HUD")}, "k", "HUD", "hud_"},
      // "已识别" stands for every category, in the text and in the rule.
      {{category_form("全部", "已识别")}, "k", "UI", "all_"},
      {{category_form("全部", "已识别")}, "k", "HUD", "all_"},
      {{category_form("全部", "已识别")}, "k", std::nullopt, ""},
      {{category_form("界面", "已识别")}, "k", "UI", "ui_"},
      {{category_form("界面", "已识别")}, "k", "HUD", ""},
      // "未归类" stands for the unclassified packages.
      {{category_form("散件", "未归类")}, "k", std::nullopt, "loose_"},
      {{category_form("散件", "未归类")}, "k", "UI", ""},
      {{category_form("散件", "已识别")}, "k", std::nullopt, ""},
      // Category form with files: the package among them and in the rule's files.
      {{category_form("指定", "UI,未归类", {"a"})}, "a", "UI", "f_"},
      {{category_form("指定", "UI,未归类", {"a"})}, "a", std::nullopt, "f_"},
      {{category_form("指定", "UI,未归类", {"a"})}, "b", "UI", ""},
      {{category_form("指定", "UI,未归类", {"a"})}, "a", "HUD", ""},
      {{category_form("指定", "UI,未归类")}, "k", "UI", "f_"},
      {{category_form("界面", "UI", {"a"})}, "a", "UI", ""},  // the rule has no files
      // File form: the package among the files and in the rule's files.
      {{file_form("文件", {"a"})}, "a", "HUD", "file_"},
      {{file_form("文件", {"a"})}, "a", std::nullopt, "file_"},
      {{file_form("文件", {"a", "b"})}, "b", "UI", ""},
      {{file_form("文件", {"b"})}, "a", "UI", ""},
      {{file_form("界面", {"a"})}, "a", "UI", ""},  // the rule has no files
      // A rule with neither classify nor files never applies.
      {{category_form("空", "已识别")}, "k", "UI", ""},
      {{category_form("空", "未归类")}, "k", std::nullopt, ""},
      {{file_form("空", {"k"})}, "k", "UI", ""},
      // A rule without match adds nothing; the next selection still does.
      {{category_form("无匹配", "已识别", {"a"}), category_form("界面", "UI")}, "a", "UI", "ui_"},
      // Repeated patterns are kept; selection order, not file order.
      {{category_form("重复", "已识别"), category_form("全部", "已识别")}, "k", "UI", "all_|all_|all_"},
      {{category_form("全部", "已识别"), category_form("界面", "UI")}, "k", "UI", "all_|ui_"},
      // Every configured rule of the displayed name, in file order.
      {{category_form("双份", "UI")}, "k", "UI", "d1|d2|d3"},
      {{category_form("双份", "已识别")}, "k", "HUD", "d3"},
      {{file_form("甲,乙", {"a"})}, "a", "UI", "comma_"},
      {{category_form("未知", "已识别")}, "k", "UI", ""},
      {{}, "k", "UI", ""},
  };
  for (const Case& c : cases) {
    Selection selection;
    selection.rules = c.selected;
    std::string input;
    for (const auto& [name, r] : c.selected)
      input += name + (r.category_form ? " category " + r.category_text : std::string(" files")) + " [" +
               shown(r.files) + "]; ";
    input += "package " + c.package + " in " + c.category.value_or("(unclassified)");
    const std::string* cat = c.category ? &*c.category : nullptr;
    EXPECT_EQ(shown(exclusion_patterns(c.package, cat, selection, configured_rules())), c.patterns) << input;
  }
}

}  // namespace
