/*
 * Finds patch folders on disk, reads the packages in them, groups these by category and builds the
 * item tree from the groups and the rules. The output of one step feeds the next: folder_packages
 * gives one list per folder, group_packages merges the lists and package_tree turns the result
 * into nodes. KeyedList does the merging both within a folder and across folders, so a later path
 * wins while the key's place stays. No state is kept between calls.
 */
#include "bao_bao_1/language_package.h"
#include "patch_tree.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/platform.h"
#include "keyed_list.h"
#include "bao_bao_1/search_all_dir.h"

namespace {

// Packages by key, each key at its first place with its latest path.
using PackageList = KeyedList<std::string>;

// Empties `list`. Its index still holds the old positions after take(), so the list must not be
// filled again.
std::vector<Package> packages_of(PackageList&& list) {
  std::vector<Package> packages;
  for (auto& [key, path] : std::move(list).take()) packages.push_back(Package{std::move(key), std::move(path)});
  return packages;
}

std::string join(const NameList& list, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += separator;
    out += list[i];
  }
  return out;
}

TreeNode node(std::string name, std::string kind, CheckState state, std::string path = std::string()) {
  TreeNode n;
  n.name = std::move(name);
  n.kind = std::move(kind);
  n.path = std::move(path);
  n.state = state;
  return n;
}

TreeNode package_node(const Package& p) { return node(p.key, kFileKind, CheckState::checked, p.path); }

TreeNode rule_node(const Rule& rule) {
  TreeNode item = node(rule_display_name(rule), kRuleKind, CheckState::unchecked);
  TreeNode* files_parent = &item;
  // With a classify list the rule gets one category child, named by the joined text such as
  // "ui,maps", and the files go below that child. Without one they go directly below the rule.
  // collect_rule reads these two shapes back as category form and file form.
  if (const NameList* classify = rule_list(rule, "classify")) {
    item.children.push_back(node(join(*classify, ","), kCategoryKind, CheckState::unchecked));
    // Points into item.children, so nothing may be added to that vector while files_parent is in
    // use: growth could move the element.
    files_parent = &item.children.back();
  }
  if (const NameList* files = rule_list(rule, "files")) {
    for (const std::string& f : *files) files_parent->children.push_back(node(f, kFileKind, CheckState::unchecked));
  }
  return item;
}

}  // namespace

bool is_patch_folder(const std::string& path) {
  if (!platform::is_directory(path)) return false;
  SearchOptions first_file;
  first_file.whole_name = true;
  first_file.first_match_only = true;
  return !search_all_dir(path, english_file_name, nullptr, first_file).empty();
}

std::vector<std::string> list_patch_folders(const std::string& cn_path) {
  std::vector<std::string> names;
  std::string err;
  // Names are gathered first and searched after the listing has ended. The entry type is ignored,
  // since a link to a folder counts as well, and a listing error simply leaves the names empty or
  // short.
  platform::list_directory(
      cn_path, [&](std::string_view name, platform::EntryType) { names.emplace_back(name); }, nullptr, err);
  std::vector<std::string> folders;
  for (std::string& name : names) {
    if (is_patch_folder(cn_path + "/" + name)) folders.push_back(std::move(name));
  }
  return folders;
}

std::vector<Package> folder_packages(const std::string& folder) {
  PackageList list;
  for (std::string& file : search_all_dir(folder, english_tag, nullptr)) {
    // Worked out in its own statement: the order in which put's arguments are evaluated is not
    // fixed, so `file` could be moved from before its key was read.
    const std::string key = package_key_of(file);
    list.put(key, std::move(file));
  }
  return packages_of(std::move(list));
}

PackageGrouping group_packages(const std::vector<std::vector<Package>>& folders,
                               const std::vector<Category>& classify) {
  // Every category's list is made up front, in configuration order, and its
  // group placed in the result when it first receives a package.
  std::vector<PackageList> lists(classify.size());
  std::vector<std::unordered_set<std::string>> members(classify.size());
  for (std::size_t c = 0; c < classify.size(); ++c)
    members[c].insert(classify[c].packages.begin(), classify[c].packages.end());
  std::vector<std::size_t> order;  // categories in order of first receiving a package

  PackageList unclassified;
  for (const std::vector<Package>& folder : folders) {
    std::vector<bool> classified(folder.size(), false);
    // Categories form the outer loop, so those first filled by the same folder enter `order` as
    // configured, whatever the order of the packages. There is no early exit after a match,
    // because a key may belong to several categories.
    for (std::size_t c = 0; c < classify.size(); ++c) {
      for (std::size_t p = 0; p < folder.size(); ++p) {
        if (members[c].count(folder[p].key) == 0) continue;
        // Must come before put, which makes the list non-empty; this way a category enters `order`
        // once.
        if (lists[c].empty()) order.push_back(c);
        lists[c].put(folder[p].key, folder[p].path);
        classified[p] = true;
      }
    }
    for (std::size_t p = 0; p < folder.size(); ++p) {
      // Membership depends on the key alone, so a key is classified in all folders or in none and
      // cannot end up on both sides.
      if (!classified[p]) unclassified.put(folder[p].key, folder[p].path);
    }
  }
  PackageGrouping result;
  for (std::size_t c : order)
    result.categories.push_back(PackageGroup{classify[c].name, packages_of(std::move(lists[c]))});
  result.unclassified = packages_of(std::move(unclassified));
  return result;
}

std::vector<TreeNode> package_tree(const PackageGrouping& grouping, const std::vector<Rule>& rules) {
  std::vector<TreeNode> roots;
  if (!grouping.categories.empty()) {
    TreeNode root = node(kRecognisedRoot, "", CheckState::checked);
    for (const PackageGroup& group : grouping.categories) {
      TreeNode category = node(group.name, kCategoryKind, CheckState::checked);
      for (const Package& p : group.packages) category.children.push_back(package_node(p));
      root.children.push_back(std::move(category));
    }
    roots.push_back(std::move(root));
  }
  if (!grouping.unclassified.empty()) {
    TreeNode root = node(kUnclassifiedRoot, "", CheckState::checked);
    for (const Package& p : grouping.unclassified) root.children.push_back(package_node(p));
    roots.push_back(std::move(root));
  }
  if (!rules.empty()) {
    TreeNode root = node(kRulesRoot, "", CheckState::unchecked);
    for (const Rule& rule : rules) root.children.push_back(rule_node(rule));
    roots.push_back(std::move(root));
  }
  return roots;
}

CheckState parent_check_state(const std::vector<CheckState>& children) {
  // Counted in halves: 2 per ticked child, 1 per partly ticked one.
  std::size_t halves = 0;
  for (CheckState s : children) {
    if (s == CheckState::checked) halves += 2;
    if (s == CheckState::partially_checked) halves += 1;
  }
  // Also covers a parent without children: the next test would compare 0 < 0, fail, and let the
  // parent come out ticked. For one ticked and one partly ticked child the sum is 3 of 4, hence
  // partly ticked.
  if (halves == 0) return CheckState::unchecked;
  if (halves < 2 * children.size()) return CheckState::partially_checked;
  return CheckState::checked;
}
