// The run context of the patch applier: the plain data the window hands to a
// run's worker. Written on the window thread before the worker starts and
// never changed while it runs; no widget is ever reachable from here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "filter_config.h"

// The tick of a tree item, as plain data.
enum class CheckState { unchecked, partially_checked, checked };

// A plain copy of one package-tree item and everything below it.
struct CapturedNode {
  std::string text0;  // column 0: name
  std::string text1;  // column 1: kind ("分类", "文件", "名称") or empty
  CheckState state = CheckState::unchecked;
  std::vector<CapturedNode> children;
};

// H_H_GL: one run's inputs.
struct RunContext {
  std::vector<Rule> ini_un_translate;        // the exclusion rules, file order
  std::string mfs_path;                      // the game folder text
  std::vector<std::string> treeWidget_3;     // ticked patch folder paths, top to bottom
  std::optional<CapturedNode> tree_items1;   // root "已识别"
  std::optional<CapturedNode> tree_items2;   // root "未归类"
  std::optional<CapturedNode> tree_items3;   // root "不汉化过滤规则"
  bool checkBox1 = true;                     // simple filter on
};
