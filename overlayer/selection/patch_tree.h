// The plain-data side of the patch applier window: which folders of the
// Chinese folder are patch folders, the packages each one holds, their grouping
// into categories, the package tree built from that grouping and the exclusion
// rules and the tick a parent item takes from its children. No Qt: the window
// only mirrors these results into its widgets.
#pragma once

#include <string>
#include <vector>

#include "overlayer/config/filter_config.h"
#include "run_context.h"

// True when `path` is a folder (links followed) with a file named exactly
// "en-US.locPak" somewhere below it, at any depth.
bool is_patch_folder(const std::string& path);

// The names of the patch folders directly in `cn_path`, in the platform's
// listing order. A folder that cannot be listed (empty text, missing) has none.
std::vector<std::string> list_patch_folders(const std::string& cn_path);

// A package: its key (the name of the folder directly holding its language
// file) and the path of that file.
struct Package {
  std::string key;
  std::string path;
};

// The packages of one patch folder: every file below it whose name contains
// "en-US", by key in order of first appearance; a later file of a key replaces
// the path and keeps the key's place.
std::vector<Package> folder_packages(const std::string& folder);

// A category with the packages it received.
struct PackageGroup {
  std::string name;
  std::vector<Package> packages;
};

// The packages of all ticked patch folders, grouped.
struct PackageGrouping {
  std::vector<PackageGroup> categories;  // only those that received a package
  std::vector<Package> unclassified;
};

// Groups the packages of the patch folders (top to bottom) under every category
// listing their key, else as unclassified; each key once per group, at its first
// place, with the last folder's path. Categories in order of first package.
PackageGrouping group_packages(const std::vector<std::vector<Package>>& folders, const std::vector<Category>& classify);

// The top-level items of the package tree: "已识别" (categories and their
// packages, ticked) when any category has packages, "未归类" (ticked) when any
// package is unclassified, "不汉化过滤规则" (unticked) when there are rules.
std::vector<TreeNode> package_tree(const PackageGrouping& grouping, const std::vector<Rule>& rules);

// The tick of a parent from its children's ticks: 1 per ticked child and 0.5
// per partly ticked one; nothing is unticked, less than all is partly ticked.
CheckState parent_check_state(const std::vector<CheckState>& children);
