// The run context of the patch applier: the plain data the window hands to a
// run's worker. Written on the window thread before the worker starts and
// never changed while it runs; no widget is ever reachable from here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "overlayer/config/filter_config.h"

// The tick of a tree item, as plain data.
enum class CheckState { unchecked, partially_checked, checked };

// One item of the package tree as plain data: its three columns, its tick
// and the items below it. The tree is built as these nodes, and a run
// captures the window's ticks back into them.
struct TreeNode {
  std::string name;  // column 0
  std::string kind;  // column 1: kCategoryKind, kFileKind, kRuleKind or empty
  std::string path;  // column 2: a package's file path, or empty
  CheckState state = CheckState::unchecked;
  std::vector<TreeNode> children;
};

// The texts of the package tree's top-level items.
inline constexpr const char* kRecognisedRoot = "已识别";
inline constexpr const char* kUnclassifiedRoot = "未归类";
inline constexpr const char* kRulesRoot = "不汉化过滤规则";

// The kinds of the items below them (column 1).
inline constexpr const char* kCategoryKind = "分类";
inline constexpr const char* kFileKind = "文件";
inline constexpr const char* kRuleKind = "名称";

// H_H_GL: one run's inputs.
struct RunContext {
  std::vector<Rule> ini_un_translate;     // the exclusion rules, file order
  std::string mfs_path;                   // the game folder text
  std::vector<std::string> treeWidget_3;  // ticked patch folder paths, top to bottom
  std::optional<TreeNode> tree_items1;    // root "已识别"
  std::optional<TreeNode> tree_items2;    // root "未归类"
  std::optional<TreeNode> tree_items3;    // root "不汉化过滤规则"
  bool checkBox1 = true;                  // simple filter on
};

// Fills `context` for one run, as the window and the headless apply both do:
// the exclusion rules, the game folder text, the ticked patch folder paths
// (top to bottom), the simple filter, and the package tree's top-level items
// placed by their texts (the first of each; any other item is left out).
void fill_run_context(std::vector<Rule> rules, std::string game, std::vector<std::string> patch_folders,
                      std::vector<TreeNode> roots, bool simple_filter, RunContext& context);
