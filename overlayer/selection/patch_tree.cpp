#include "language_package.h"
#include "patch_tree.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform.h"
#include "search_all_dir.h"

namespace {

std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A group of packages that keeps each key once, at its first place, with the
// latest path.
class PackageList {
 public:
  explicit PackageList(std::vector<Package>& packages) : packages_(packages) {}

  void put(const Package& p) {
    const auto [it, fresh] = index_.emplace(p.key, packages_.size());
    if (fresh)
      packages_.push_back(p);
    else
      packages_[it->second].path = p.path;
  }

 private:
  std::vector<Package>& packages_;
  std::unordered_map<std::string, std::size_t> index_;
};

std::string join(const NameList& list, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += separator;
    out += list[i];
  }
  return out;
}

TreeNode node(std::string text0, std::string text1, CheckState state, std::string text2 = std::string()) {
  TreeNode n;
  n.text0 = std::move(text0);
  n.text1 = std::move(text1);
  n.text2 = std::move(text2);
  n.state = state;
  return n;
}

TreeNode package_node(const Package& p) { return node(p.key, "文件", CheckState::checked, p.path); }

TreeNode rule_node(const Rule& rule) {
  TreeNode item = node(rule_display_name(rule), "名称", CheckState::unchecked);
  TreeNode* files_parent = &item;
  if (const NameList* classify = rule_list(rule, "classify")) {
    item.children.push_back(node(join(*classify, ","), "分类", CheckState::unchecked));
    files_parent = &item.children.back();
  }
  if (const NameList* files = rule_list(rule, "files")) {
    for (const std::string& f : *files) files_parent->children.push_back(node(f, "文件", CheckState::unchecked));
  }
  return item;
}

}  // namespace

bool is_patch_folder(const std::string& path) {
  if (!platform::is_directory(path)) return false;
  for (const std::string& file : search_all_dir(path, english_file_name, nullptr)) {
    if (base_name(file) == english_file_name) return true;
  }
  return false;
}

std::vector<std::string> list_patch_folders(const std::string& cn_path) {
  std::vector<std::string> names;
  std::string err;
  platform::list_directory(
      cn_path, [&](std::string_view name, platform::EntryType) { names.emplace_back(name); }, nullptr, err);
  std::vector<std::string> folders;
  for (std::string& name : names) {
    if (is_patch_folder(cn_path + "/" + name)) folders.push_back(std::move(name));
  }
  return folders;
}

std::vector<Package> folder_packages(const std::string& folder) {
  std::vector<Package> packages;
  PackageList list(packages);
  for (std::string& file : search_all_dir(folder, "en-US", nullptr)) list.put(Package{package_key_of(file), std::move(file)});
  return packages;
}

PackageGrouping group_packages(const std::vector<std::vector<Package>>& folders,
                               const std::vector<Category>& classify) {
  // Every category's group is made up front, in configuration order, and
  // placed in the result when it first receives a package.
  std::vector<PackageGroup> groups(classify.size());
  std::vector<PackageList> lists;
  std::vector<std::unordered_set<std::string>> members(classify.size());
  lists.reserve(classify.size());
  for (std::size_t c = 0; c < classify.size(); ++c) {
    groups[c].name = classify[c].name;
    lists.emplace_back(groups[c].packages);
    members[c].insert(classify[c].packages.begin(), classify[c].packages.end());
  }
  std::vector<std::size_t> order;  // categories in order of first receiving a package

  PackageGrouping result;
  PackageList unclassified(result.unclassified);
  for (const std::vector<Package>& folder : folders) {
    std::vector<bool> classified(folder.size(), false);
    for (std::size_t c = 0; c < classify.size(); ++c) {
      for (std::size_t p = 0; p < folder.size(); ++p) {
        if (members[c].count(folder[p].key) == 0) continue;
        if (groups[c].packages.empty()) order.push_back(c);
        lists[c].put(folder[p]);
        classified[p] = true;
      }
    }
    for (std::size_t p = 0; p < folder.size(); ++p) {
      if (!classified[p]) unclassified.put(folder[p]);
    }
  }
  for (std::size_t c : order) result.categories.push_back(std::move(groups[c]));
  return result;
}

std::vector<TreeNode> package_tree(const PackageGrouping& grouping, const std::vector<Rule>& rules) {
  std::vector<TreeNode> roots;
  if (!grouping.categories.empty()) {
    TreeNode root = node(kRecognisedRoot, "", CheckState::checked);
    for (const PackageGroup& group : grouping.categories) {
      TreeNode category = node(group.name, "分类", CheckState::checked);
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
  if (halves == 0) return CheckState::unchecked;
  if (halves < 2 * children.size()) return CheckState::partially_checked;
  return CheckState::checked;
}
