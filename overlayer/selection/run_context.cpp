/*
 * Fills the context of one run, handing over the settings and sorting the tree's roots into three
 * slots by their texts.
 */
#include "run_context.h"

#include <utility>

void fill_run_context(std::vector<Rule> rules, std::string game, std::vector<std::string> patch_folders,
                      std::vector<TreeNode> roots, bool simple_filter, RunContext& context) {
  // Clears what an earlier run left: a slot that is still filled would keep its old root and turn
  // the new one away below.
  context = RunContext();
  context.ini_un_translate = std::move(rules);
  context.mfs_path = std::move(game);
  context.treeWidget_3 = std::move(patch_folders);
  context.checkBox1 = simple_filter;
  for (TreeNode& root : roots) {
    std::optional<TreeNode>* place = root.name == kRecognisedRoot     ? &context.tree_items1
                                     : root.name == kUnclassifiedRoot ? &context.tree_items2
                                     : root.name == kRulesRoot        ? &context.tree_items3
                                                                      : nullptr;
    if (place != nullptr && !*place) *place = std::move(root);
  }
}
