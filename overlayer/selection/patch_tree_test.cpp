/*
 * Tests the patch folder search, the grouping of packages, the item tree and the parent tick. The
 * folder tests create real files in a TempDir, while the grouping and tree tests mostly use
 * literal data. Results are flattened to text by render, keys_and_paths and grouping_text, so one
 * string comparison covers order, names, paths and ticks together. Table cases pass their name or
 * index to the assertion, which shows the case that failed.
 */
#include "bao_bao_1/language_package.h"
#include "patch_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "overlayer/config/filter_config.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::write_text;

char state_mark(CheckState s) {
  if (s == CheckState::checked) return 'x';
  if (s == CheckState::partially_checked) return '~';
  return ' ';
}

// One line per node: indentation by depth, the tick, the three columns.
void render(const TreeNode& n, int depth, std::string& out) {
  out += std::string(2 * static_cast<std::size_t>(depth), ' ') + "[" + state_mark(n.state) + "] " + n.name + " | " +
         n.kind + " | " + n.path + "\n";
  // Children follow their parent directly, two spaces further in, so the text shows both nesting
  // and sibling order.
  for (const TreeNode& c : n.children) render(c, depth + 1, out);
}

std::string render(const std::vector<TreeNode>& roots) {
  std::string out;
  for (const TreeNode& r : roots) render(r, 0, out);
  return out;
}

// Keeps the order of the list, so a key at the wrong place fails a comparison just as a wrong path
// does.
std::string keys_and_paths(const std::vector<Package>& packages) {
  std::string out;
  for (const Package& p : packages) out += p.key + "=" + p.path + ";";
  return out;
}

// The "-" line for unclassified packages is written even when there are none, which is why an
// empty grouping reads "-: ".
std::string grouping_text(const PackageGrouping& g) {
  std::string out;
  for (const PackageGroup& c : g.categories) out += c.name + ": " + keys_and_paths(c.packages) + "\n";
  out += "-: " + keys_and_paths(g.unclassified) + "\n";
  return out;
}

TEST(PatchFolders, AFolderQualifiesWithEnUsLocPakAtAnyDepth) {
  TempDir dir;
  write_text(dir / "cn/deep/a/b/c/en-US.locPak", "{}");
  write_text(dir / "cn/direct/en-US.locPak", "{}");
  // The wanted name is just the start of this one, so the case tells a whole-name match from a
  // partial match.
  write_text(dir / "cn/bak/p/en-US.locPak.bak", "{}");
  write_text(dir / "cn/other/p/zh-CN.locPak", "{}");
  write_text(dir / "cn/en-US.locPak", "{}");  // a file, not a folder
  fs::create_directory_symlink(dir / "cn/deep", dir / "cn/link");

  struct Case {
    const char* name;
    bool qualifies;
  };
  const Case cases[] = {{"deep", true}, {"direct", true},        {"bak", false},   {"other", false},
                        {"link", true}, {"en-US.locPak", false}, {"absent", false}};
  for (const Case& c : cases) EXPECT_EQ(is_patch_folder(dir / "cn/" + c.name), c.qualifies) << c.name;

  std::vector<std::string> listed = list_patch_folders(dir / "cn");
  // The listing order is up to the platform, so the names are sorted before they are compared.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"deep", "direct", "link"}));
  // A folder that cannot be listed gives an empty result, not an error.
  EXPECT_TRUE(list_patch_folders(dir / "missing").empty());
  EXPECT_TRUE(list_patch_folders("").empty());
}

TEST(PatchFolders, PackagesAreKeyedByTheFolderHoldingTheirFile) {
  TempDir dir;
  // The walk meets "k" at depth 2 before "k" at depth 3; both name the same key.
  write_text(dir / "p/a/k/en-US.locPak", "{}");
  write_text(dir / "p/b/c/k/en-US.locPak", "{}");
  // Shares the folder, and so the key "k", with the file above; it must not take over the path.
  write_text(dir / "p/b/c/k/zh-CN.locPak", "{}");
  EXPECT_EQ(keys_and_paths(folder_packages(dir / "p")), "k=" + dir / "p/b/c/k/en-US.locPak" + ";");
  EXPECT_EQ(package_key_of("/x/y/pkg/en-US.locPak"), "pkg");
}

TEST(PackageGrouping, GroupsPackagesOverThePatchFolders) {
  // "p3" is listed under two categories, so a folder holding it has to fill both groups.
  const std::vector<Category> classify = {{"ui", {"p1", "p3"}}, {"maps", {"p2"}}, {"both", {"p3"}}};
  struct Case {
    const char* name;
    std::vector<std::vector<Package>> folders;
    std::string expected;
  };
  // In the first case "s" keeps its second place from folder A but takes the path B/s, and "r" is
  // appended. In the second, "p1" opens "ui" from folder A; folder B then adds "p3" behind it,
  // opens "both" and changes the path of "p1" to B/p1 without moving it.
  const Case cases[] = {
      {"a package in two folders is listed once with the lower folder's path",
       {{{"q", "A/q"}, {"s", "A/s"}}, {{"s", "B/s"}, {"r", "B/r"}}},
       "-: q=A/q;s=B/s;r=B/r;\n"},
      {"a category gathers packages of different folders",
       {{{"p1", "A/p1"}}, {{"p3", "B/p3"}, {"p1", "B/p1"}}},
       "ui: p1=B/p1;p3=B/p3;\nboth: p3=B/p3;\n-: \n"},
      {"within one folder categories come in configuration order",
       {{{"p2", "A/p2"}, {"p1", "A/p1"}, {"x", "A/x"}}},
       "ui: p1=A/p1;\nmaps: p2=A/p2;\n-: x=A/x;\n"},
      {"a category first filled by a later folder comes later",
       {{{"p2", "A/p2"}}, {{"p1", "B/p1"}}},
       "maps: p2=A/p2;\nui: p1=B/p1;\n-: \n"},
      {"no folders", {}, "-: \n"},
  };
  for (const Case& c : cases) EXPECT_EQ(grouping_text(group_packages(c.folders, classify)), c.expected) << c.name;
}

TEST(PackageGrouping, UsesTheCategoriesAsTheConfigurationReaderGivesThem) {
  TempDir dir;
  // Category names come lower-case; " shared" (after ", ") names no package.
  write_text(dir / "c.ini", "[classify]\nUiCat = pkgA, shared\nMAPS = world\n");
  FilterConfig config;
  // An ASSERT, because the grouping below means nothing unless the configuration was read.
  ASSERT_EQ(read_filter_config(dir / "c.ini", config), ConfigFileState::read);
  const std::vector<std::vector<Package>> folders = {{{"pkgA", "A/pkgA"}, {"shared", "A/shared"}},
                                                     {{"world", "B/world"}, {"shared", "B/shared"}}};
  // The package "shared" does not equal the configured " shared" with its leading space, so it
  // stays unclassified, with the path of the later folder.
  EXPECT_EQ(grouping_text(group_packages(folders, config.classify)),
            "uicat: pkgA=A/pkgA;\nmaps: world=B/world;\n-: shared=B/shared;\n");
}

TEST(PackageTree, ShowsGroupsAndRules) {
  PackageGrouping grouping;
  grouping.categories = {{"ui", {{"p1", "A/p1"}, {"p2", "B/p2"}}}};
  grouping.unclassified = {{"x", "A/x"}};
  // The three rules cover the shapes of a rule item: files below a category child, files directly
  // below the rule, and no children at all. The space in " f2" must survive into the tree.
  const std::vector<Rule> rules = {
      {{"name", {"r1"}}, {"classify", {"ui", "maps"}}, {"files", {"f1", " f2"}}},
      {{"name", {"r2", "b"}}, {"files", {"g"}}},
      {{"name", {"r3"}}, {"match", {"m"}}},
  };
  EXPECT_EQ(render(package_tree(grouping, rules)),
            "[x] 已识别 |  | \n"
            "  [x] ui | 分类 | \n"
            "    [x] p1 | 文件 | A/p1\n"
            "    [x] p2 | 文件 | B/p2\n"
            "[x] 未归类 |  | \n"
            "  [x] x | 文件 | A/x\n"
            "[ ] 不汉化过滤规则 |  | \n"
            "  [ ] r1 | 名称 | \n"
            "    [ ] ui,maps | 分类 | \n"
            "      [ ] f1 | 文件 | \n"
            "      [ ]  f2 | 文件 | \n"
            "  [ ] r2,b | 名称 | \n"
            "    [ ] g | 文件 | \n"
            "  [ ] r3 | 名称 | \n");
  EXPECT_EQ(render(package_tree(PackageGrouping{}, {})), "");
  // Rules alone still give their root; the two package roots are left out when they would be
  // empty.
  EXPECT_EQ(render(package_tree(PackageGrouping{}, {{{"name", {"r"}}}})),
            "[ ] 不汉化过滤规则 |  | \n  [ ] r | 名称 | \n");
}

TEST(PackageTree, ParentTickFollowsTheChildren) {
  using S = CheckState;
  struct Case {
    std::vector<S> children;
    S parent;
  };
  // In halves, two partly ticked children make 2 of 4 and one ticked beside one unticked child
  // also makes 2 of 4, so both parents are partly ticked.
  const Case cases[] = {
      {{S::unchecked, S::unchecked}, S::unchecked},
      {{S::checked, S::unchecked}, S::partially_checked},
      {{S::partially_checked}, S::partially_checked},
      {{S::partially_checked, S::partially_checked}, S::partially_checked},
      {{S::checked, S::checked}, S::checked},
      {{S::checked}, S::checked},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(parent_check_state(cases[i].children), cases[i].parent) << "case " << i;
}

}  // namespace
