// Runs of the worker over small trees written by the tests.
#include "worker.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "overlayer/config/config_faults.h"
#include "overlayer/config/filter_config.h"
#include "tests/support/language_file_fixture.h"
#include "overlayer/selection/patch_tree.h"
#include "platform/platform.h"
#include "overlayer/selection/selection.h"
#include "bao_bao_1/json_text.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// What one run leaves behind for a test to check: the return value of run_patch_worker, the report
// texts in the order they came, all console output in one string, and how often the worker paused.
// The pause count matters because run_tasks makes one pause after each "翻译中" report.
struct Outcome {
  bool ok = false;
  std::vector<std::string> reports;
  std::string console;
  int pauses = 0;
};

// A run whose pause only yields, so that no test sleeps.
Outcome run(const RunContext& context, const RunOptions& options = RunOptions()) {
  // The inner block ends the life of both consoles before `o` is returned, since Console writes
  // through the pointer to `o.console` it was given.
  Outcome o;
  {
    Console console(&o.console);
    LockedConsole locked(console);
    // Both callbacks fill `o` without a lock. The pool's tasks are handed neither of them:
    // run_tasks calls report and pause from its own polling loop, on the thread that called
    // run_patch_worker. Console lines do come from several threads, which is why they go through
    // LockedConsole.
    o.ok = run_patch_worker(
        context, [&](const std::string& text) { o.reports.push_back(text); }, locked,
        [&] {
          ++o.pauses;
          std::this_thread::yield();
        },
        options);
  }
  return o;
}

// Sets the whole subtree, not only the node. A rule with file items below it needs those items
// ticked too, or it would count as partly chosen.
void tick_all(TreeNode& node) {
  node.state = CheckState::checked;
  for (TreeNode& child : node.children) tick_all(child);
}

// The context a window would capture over dir/cn and dir/game: the patch
// folders `order` ticked, every package ticked, the rule items named in
// `rules` ticked with everything below them.
RunContext context_for(const TempDir& dir, const std::vector<std::string>& order, const std::string& config = "",
                       const std::vector<std::string>& rules = {}, bool simple_filter = true) {
  // With an empty `config` the filter stays as constructed, so there are no categories and no
  // rules, and the packages come out unclassified.
  FilterConfig filter;
  if (!config.empty()) {
    write_text(dir / "config.ini", config);
    read_filter_config(dir / "config.ini", filter);
    // A typing error in a test's config would otherwise show only as a rule that does nothing, so
    // any fault fails here first.
    EXPECT_EQ(config_fault_text(filter.faults), "");
  }
  std::vector<std::string> paths;
  std::vector<std::vector<Package>> folders;
  for (const std::string& name : order) {
    paths.push_back(dir / "cn" + "/" + name);
    // Lists the patch folder on disk, so a test has to write its patch files before it calls
    // context_for. Files added later would have no ticked package. The game folder is only named
    // here, not read.
    folders.push_back(folder_packages(paths.back()));
  }
  RunContext context;
  // `paths` is moved away here and must not be used below; the packages were already gathered into
  // `folders`.
  fill_run_context(filter.rules, dir / "game", std::move(paths),
                   package_tree(group_packages(folders, filter.classify), filter.rules), simple_filter, context);
  // A context without rule items has no rules tree. That is fine only if the test asked for no
  // rule, hence the check before the early return.
  if (!context.tree_items3) {
    EXPECT_TRUE(rules.empty());
    return context;
  }
  TreeNode& root = *context.tree_items3;
  for (const std::string& name : rules) {
    const auto it = std::find_if(root.children.begin(), root.children.end(),
                                 [&](const TreeNode& item) { return item.name == name; });
    // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that returns
    // a value. The test on the next line then keeps the end iterator from being dereferenced.
    EXPECT_NE(it, root.children.end()) << name;
    if (it != root.children.end()) tick_all(*it);
  }
  // The root's tick follows from its children once all named rules are ticked, so this has to come
  // after the loop above.
  std::vector<CheckState> states;
  for (const TreeNode& item : root.children) states.push_back(item.state);
  root.state = parent_check_state(states);
  return context;
}

// Splits at "\n" without keeping it. A text that ends in a newline gives no empty last line, so
// `back()` is the last line printed.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Looks only at the fixed tail of the report, as the counts before it change from poll to poll.
// The text has to stay the same as the one in PatchRun::run_tasks.
bool is_translating(const std::string& report) {
  return report.find("，翻译中，可能需要几分钟...") != std::string::npos;
}

// The run goes through the folders in the given order and each overwrites the one before. With A
// then B, K2 is in both and ends as B's 乙二; with B then A it ends as 甲二. K1 and K3 are each in one
// folder only and K4 in none, so they come out the same both ways.
TEST(PatchWorker, LowerPatchFoldersWinPerKey) {
  struct Case {
    std::vector<std::string> order;
    std::string pkg;
  };
  const Case cases[] = {
      {{"A", "B"}, "zh-CN|K1=甲一;K2=乙二;K3=乙三;K4=e4;"},
      {{"B", "A"}, "zh-CN|K1=甲一;K2=甲二;K3=乙三;K4=e4;"},
  };
  // A new tree for each order, since a run changes the game files the next one would start from.
  for (const Case& c : cases) {
    TempDir dir;
    write_text(dir / "cn/A/pkg/en-US.locPak", language_file({{"K1", "甲一"}, {"K2", "甲二"}}, "zh-CN"));
    write_text(dir / "cn/A/sub/only_a/en-US.locPak", language_file({{"K1", "甲"}}, "zh-CN"));
    // Patch and game file lie at different depths (deep/er/pkg and x/pkg). They are paired by
    // package key, not by their path below the folder.
    write_text(dir / "cn/B/deep/er/pkg/en-US.locPak", language_file({{"K2", "乙二"}, {"K3", "乙三"}}, "zh-CN"));
    write_text(dir / "cn/B/not_in_game/en-US.locPak", language_file({{"K1", "乙"}}, "zh-CN"));
    write_text(dir / "game/x/pkg/en-US.locPak",
               language_file({{"K1", "e1"}, {"K2", "e2"}, {"K3", "e3"}, {"K4", "e4"}}));
    write_text(dir / "game/only_a/en-US.locPak", language_file({{"K1", "e1"}, {"K2", "e2"}}));
    // Kept as text so that the check below compares bytes: a file that is merely read and written
    // back with the same keys would not do.
    const std::string untouched = language_file({{"K1", "e1"}});
    write_text(dir / "game/untouched/en-US.locPak", untouched);

    const Outcome o = run(context_for(dir, c.order));
    EXPECT_TRUE(o.ok) << o.console;
    EXPECT_EQ(package_summary(dir / "game/x/pkg/en-US.locPak"), c.pkg);
    EXPECT_EQ(package_summary(dir / "game/only_a/en-US.locPak"), "zh-CN|K1=甲;K2=e2;");
    EXPECT_EQ(read_text(dir / "game/untouched/en-US.locPak"), untouched);
    // A package the game lacks gets no task, so nothing may be created for it.
    EXPECT_FALSE(fs::exists(dir / "game/not_in_game"));
  }
}

// The two rules for duplicates differ. Of several patch files with one key, the last in search
// order replaces the others in the folder's table; of several game files, `emplace` keeps the
// first. So 深 from A/d/pkg goes into game/a/pkg, and game/b/c/pkg keeps its bytes.
TEST(PatchWorker, OneTaskPerKeyFromTheLastPatchFileToTheFirstGameFile) {
  TempDir dir;
  write_text(dir / "cn/A/pkg/en-US.locPak", language_file({{"K", "浅"}}, "zh-CN"));
  write_text(dir / "cn/A/d/pkg/en-US.locPak", language_file({{"K", "深"}}, "zh-CN"));
  write_text(dir / "game/a/pkg/en-US.locPak", language_file({{"K", "e"}}));
  const std::string second = language_file({{"K", "e"}});
  write_text(dir / "game/b/c/pkg/en-US.locPak", second);

  const Outcome o = run(context_for(dir, {"A"}));
  EXPECT_EQ(package_summary(dir / "game/a/pkg/en-US.locPak"), "zh-CN|K=深;");
  EXPECT_EQ(read_text(dir / "game/b/c/pkg/en-US.locPak"), second);
  // The newline is part of the search, so that a count such as 10 cannot pass for 1.
  EXPECT_NE(o.console.find("线程需要处理文件总数为： 1\n"), std::string::npos) << o.console;
}

// Categories ui and nav share pkg_both; pkg_free is unclassified. Each rule
// holds back the keys of its own prefix.
const char* const kRulesConfig =
    "[classify]\n"
    "ui = pkg_ui,pkg_both\n"
    "nav = pkg_nav,pkg_both\n"
    "[r1]\nname = 界面规则\nclassify = ui\nmatch = UI_\n"
    "[r2]\nname = 导航文件\nclassify = nav\nfiles = pkg_nav,pkg_both\nmatch = NAV_\n"
    "[r3]\nname = 文件规则\nfiles = pkg_ui,pkg_free\nmatch = FILE_\n"
    "[r4]\nname = 空规则\nmatch = BARE_\n"
    "[r5]\nname = 全部分类\nclassify = 已识别\nmatch = ALL_\n"
    "[r6]\nname = 未归类规则\nclassify = 未归类\nmatch = UN_,FILE_\n";

// Unticks the item at `path` below `root` (texts of column 0) and gives the
// items above it their ticks from their children, as a click would.
void untick(TreeNode& root, const std::vector<std::string>& path) {
  // The items from the root down to the one to untick. Pointers into the children vectors stay
  // good because only states are changed here, never the vectors themselves.
  std::vector<TreeNode*> chain{&root};
  for (const std::string& text : path) {
    std::vector<TreeNode>& children = chain.back()->children;
    const auto it = std::find_if(children.begin(), children.end(), [&](const TreeNode& n) { return n.name == text; });
    ASSERT_NE(it, children.end()) << text;
    chain.push_back(&*it);
  }
  chain.back()->state = CheckState::unchecked;
  // Goes from the parent of the unticked item up to the root. This order is needed because each
  // state is worked out from the children's states. For the path 导航文件, nav, pkg_both the chain has
  // four items, `i` starts at 3, and the body runs for 2 (nav), 1 (导航文件) and 0 (the root).
  for (std::size_t i = chain.size() - 1; i-- > 0;) {
    std::vector<CheckState> states;
    for (const TreeNode& child : chain[i]->children) states.push_back(child.state);
    chain[i]->state = parent_check_state(states);
  }
}

// Each package holds one key per rule prefix, so what stays English after a run shows which rules
// reached that package.
TEST(PatchWorker, TickedRulesHoldBackTheKeysTheyMatch) {
  struct Case {
    const char* what;
    std::vector<std::string> rules;
    std::vector<std::string> untick;  // a path below the rules root, or none
    // Written in the order of `packages` and, within a package, of `prefixes`; the text built from
    // the game files is compared with it literally.
    const char* held_back;            // per package, the keys left in English
  };
  // pkg_both is in ui and nav, yet ticking 界面规则 holds nothing back there. A folder's table has one
  // entry per package key, and a later put replaces the whole entry, patterns included, so the
  // patterns found for nav stand. 导航文件 does reach pkg_both, until its file item is unticked. 空规则
  // names neither a category nor a file and so applies nowhere.
  const Case cases[] = {
      {"no rule", {}, {}, "pkg_ui: | pkg_both: | pkg_nav: | pkg_free:"},
      {"category form, no file items", {"界面规则"}, {}, "pkg_ui:UI_ | pkg_both: | pkg_nav: | pkg_free:"},
      {"category form, file items", {"导航文件"}, {}, "pkg_ui: | pkg_both:NAV_ | pkg_nav:NAV_ | pkg_free:"},
      {"category form, a file item unticked",
       {"导航文件"},
       {"导航文件", "nav", "pkg_both"},
       "pkg_ui: | pkg_both: | pkg_nav:NAV_ | pkg_free:"},
      {"file form, a file item unticked",
       {"文件规则"},
       {"文件规则", "pkg_free"},
       "pkg_ui:FILE_ | pkg_both: | pkg_nav: | pkg_free:"},
      {"no classify, no files", {"空规则"}, {}, "pkg_ui: | pkg_both: | pkg_nav: | pkg_free:"},
      {"已识别", {"全部分类"}, {}, "pkg_ui:ALL_ | pkg_both:ALL_ | pkg_nav:ALL_ | pkg_free:"},
      {"未归类", {"未归类规则"}, {}, "pkg_ui: | pkg_both: | pkg_nav: | pkg_free:FILE_,UN_"},
  };
  const std::vector<std::string> packages = {"pkg_ui", "pkg_both", "pkg_nav", "pkg_free"};
  // One prefix for each pattern in kRulesConfig. A pattern added there needs its prefix here, or
  // its effect would go unseen.
  const std::vector<std::string> prefixes = {"ALL_", "BARE_", "FILE_", "NAV_", "UI_", "UN_"};
  for (const Case& c : cases) {
    TempDir dir;
    for (const std::string& p : packages) {
      FixtureStrings patch, game;
      for (const std::string& prefix : prefixes) {
        // The patch text is Chinese because context_for turns the simple filter on by default. A
        // Latin text would be held back by the filter, and the test could not tell that from a
        // rule.
        patch.emplace_back(prefix + "X", "中");
        game.emplace_back(prefix + "X", "en");
      }
      write_text(dir / "cn/A/" + p + "/en-US.locPak", language_file(patch, "zh-CN"));
      write_text(dir / "game/" + p + "/en-US.locPak", language_file(game));
    }
    RunContext context = context_for(dir, {"A"}, kRulesConfig, c.rules);
    // The cases with an item to untick also tick a rule, so the rules tree exists when it is
    // dereferenced.
    if (!c.untick.empty()) untick(*context.tree_items3, c.untick);
    const Outcome o = run(context);

    std::string held_back;
    for (const std::string& p : packages) {
      held_back += (held_back.empty() ? "" : " | ") + p + ":";
      const std::string summary = package_summary(dir / "game/" + p + "/en-US.locPak");
      std::string keys;
      // A key counts as held back when its game text "en" is still there, for example "UI_X=en;"
      // in the summary.
      for (const std::string& prefix : prefixes)
        if (summary.find(prefix + "X=en;") != std::string::npos) keys += (keys.empty() ? "" : ",") + prefix;
      held_back += keys;
    }
    EXPECT_EQ(held_back, c.held_back) << c.what << "\n" << o.console;
  }
}

// With the filter on, "plain" is not copied and B keeps "b"; with it off, it is copied like any
// other text.
TEST(PatchWorker, TheSimpleFilterKeepsTextsWithoutChinese) {
  for (const bool filter : {true, false}) {
    TempDir dir;
    write_text(dir / "cn/A/mixed/en-US.locPak", language_file({{"A", "中文"}, {"B", "plain"}}, "zh-CN"));
    write_text(dir / "cn/A/latin/en-US.locPak", language_file({{"A", "plain"}}, "zh-CN"));
    write_text(dir / "game/mixed/en-US.locPak", language_file({{"A", "a"}, {"B", "b"}}));
    write_text(dir / "game/latin/en-US.locPak", language_file({{"A", "a"}}));
    run(context_for(dir, {"A"}, "", {}, filter));
    EXPECT_EQ(package_summary(dir / "game/mixed/en-US.locPak"), filter ? "zh-CN|A=中文;B=b;" : "zh-CN|A=中文;B=plain;");
    // The Language changes even when nothing is copied.
    EXPECT_EQ(package_summary(dir / "game/latin/en-US.locPak"), filter ? "zh-CN|A=a;" : "zh-CN|A=plain;");
  }
}

// A single task makes the sequence of reports exact: run_tasks polls only while `copy_i` is above
// 1, and here it starts at 1. No "翻译中" report can come in between, whatever the timing.
TEST(PatchWorker, AOneTaskRunReportsItsStepsInOrder) {
  TempDir dir;
  write_text(dir / "cn/A/pkg/en-US.locPak", language_file({{"K", "中"}}, "zh-CN"));
  write_text(dir / "game/pkg/en-US.locPak", language_file({{"K", "e"}}));
  const RunContext context = context_for(dir, {"A"});
  const Outcome o = run(context);
  EXPECT_TRUE(o.ok);

  // The collection phase comes first, as collect_selection reports it.
  Progress collected;
  std::vector<std::string> expected;
  // Runs the collection a second time on the same context to get its reports and counts, so this
  // test does not depend on how many steps that phase has.
  const Selection selection =
      collect_selection(context, collected, [&](const std::string& t) { expected.push_back(t); });
  // The four reports expected below hold only for one unclassified package and no category.
  ASSERT_EQ(selection.unclassified, std::vector<std::string>{"pkg"});
  const std::size_t k = collected.known, d = collected.done;
  const auto at = [](std::size_t done, std::size_t known) {
    return "进度：" + std::to_string(done) + "/" + std::to_string(known);
  };
  // The first report adds zero categories and so repeats d/k. The unclassified package raises
  // `known` to k+1, putting it in the table raises `done` to d+1, and its task raises `known` to
  // k+2. The finished task shows only on the console, as d+2/k+2, and "999" closes the run.
  expected.insert(expected.end(), {at(d, k), at(d, k + 1), at(d + 1, k + 1), at(d + 1, k + 2), "999"});
  EXPECT_EQ(o.reports, expected);
  // The loop that pauses is not entered for one task; the worker goes straight to waiting for the
  // pool.
  EXPECT_EQ(o.pauses, 0);

  // The task's line may come before or after "线程全部投入运行了".
  std::vector<std::string> console = lines(o.console);
  // Taken out before the comparison because a pool thread prints it at its own time. The other
  // lines come from the worker's thread in a fixed order.
  const auto task_line = std::find(console.begin(), console.end(), "0号 完成");
  ASSERT_NE(task_line, console.end()) << o.console;
  console.erase(task_line);
  EXPECT_EQ(console, (std::vector<std::string>{"进行多线程派工", "线程需要处理文件总数为： 1", "线程全部投入运行了",
                                               "线程结束！", at(d + 2, k + 2), "复制完成！"}));
}

// Twenty tasks per folder are more than the pool's 8 threads, so tasks queue and finish in any
// order. The checks therefore count lines and leave their order alone.
TEST(PatchWorker, ManyTasksRunTogetherAndEveryOneCounts) {
  const int kTasks = 20;
  TempDir dir;
  for (int i = 0; i < kTasks; ++i) {
    const std::string p = "pkg" + std::to_string(i);
    FixtureStrings patch, game;
    for (int k = 0; k < 200; ++k) {
      patch.emplace_back("KEY_" + std::to_string(k), "中" + std::to_string(i));
      game.emplace_back("KEY_" + std::to_string(k), "e");
    }
    write_text(dir / "cn/A/" + p + "/en-US.locPak", language_file(patch, "zh-CN"));
    // B holds the same texts as A, so each folder gives a task for each package and the result
    // does not depend on which folder wrote last.
    write_text(dir / "cn/B/" + p + "/en-US.locPak", language_file(patch, "zh-CN"));
    write_text(dir / "game/" + p + "/en-US.locPak", language_file(game));
  }
  const Outcome o = run(context_for(dir, {"A", "B"}));
  EXPECT_TRUE(o.ok);

  // Every console line is whole; each task number is done once per folder.
  std::multiset<std::string> task_lines;
  std::vector<std::string> progress_lines;
  // A line torn by two threads would match neither form, or would give a task number that is not
  // expected, and the counts below would be off.
  for (const std::string& line : lines(o.console)) {
    if (line.find("号 完成") != std::string::npos)
      task_lines.insert(line);
    else if (line.rfind("进度：", 0) == 0)
      progress_lines.push_back(line);
  }
  // Task numbers are positions in one folder's table and start again at 0 for the next, so two
  // folders print each number twice.
  for (int i = 0; i < kTasks; ++i) EXPECT_EQ(task_lines.count(std::to_string(i) + "号 完成"), 2u) << i;
  EXPECT_EQ(task_lines.size(), 2u * kTasks);
  // After each folder: done == known.
  ASSERT_EQ(progress_lines.size(), 2u);
  // Cuts the line at the slash: "进度：61/61" gives "61" on both sides. The prefix is measured with
  // `size()`, in bytes, because its characters take several bytes each in UTF-8.
  for (const std::string& line : progress_lines) {
    const std::size_t slash = line.find('/');
    EXPECT_EQ(line.substr(std::string("进度：").size(), slash - std::string("进度：").size()), line.substr(slash + 1));
  }
  // One pause after each "翻译中" report; "999" once, last.
  EXPECT_EQ(std::count_if(o.reports.begin(), o.reports.end(), is_translating), o.pauses);
  // Once in the whole run, not once per folder.
  EXPECT_EQ(std::count(o.reports.begin(), o.reports.end(), "999"), 1);
  EXPECT_EQ(o.reports.back(), "999");
  // The text 中7 belongs to pkg7 alone, so this also shows that tasks running side by side did not
  // mix their packages.
  EXPECT_NE(package_summary(dir / "game/pkg7/en-US.locPak").find("|KEY_0=中7;"), std::string::npos);
}

// Three tasks fail in different ways: a pattern that does not compile, a pattern the matching
// gives up on, and a game file that is not JSON. The fourth goes through. A failed task is
// reported on the console but does not make the run fail.
TEST(PatchWorker, FailedTasksAreReportedAndStillCount) {
  TempDir dir;
  // The key written below is a long row of "a" closed by "!". `(a+)+$` can split that row in a
  // great many ways, and none reaches the end of the key, so a backtracking matcher tries them one
  // after another until it gives up.
  const char* const config =
      "[classify]\nbad = pkg_bad\nslow = pkg_slow\n"
      "[r1]\nname = 坏规则\nclassify = bad\nmatch = (\n"
      "[r2]\nname = 慢规则\nclassify = slow\nmatch = (a+)+$\n";
  for (const char* p : {"pkg_bad", "pkg_slow", "pkg_json", "pkg_ok"})
    write_text(dir / "cn/A/" + std::string(p) + "/en-US.locPak",
               language_file({{"aaaaaaaaaaaaaaaaaaaaaaaaaaaa!", "中"}}, "zh-CN"));
  const std::string game = language_file({{"K", "e"}});
  for (const char* p : {"pkg_bad", "pkg_slow", "pkg_ok"})
    write_text(dir / "game/" + std::string(p) + "/en-US.locPak", game);
  write_text(dir / "game/pkg_json/en-US.locPak", "{");

  const Outcome o = run(context_for(dir, {"A"}, config, {"坏规则", "慢规则"}));
  EXPECT_TRUE(o.ok);
  // The expected messages come from the texts module and are cut before the part that depends on
  // details the test passes as empty. Only the fixed beginning is searched for in the console.
  const std::string invalid = texts::overlayer::pattern_invalid("(", "", 0);
  const std::string gave_up = texts::overlayer::patch_file_failed(dir / "cn/A/pkg_slow/en-US.locPak",
                                                                  texts::overlayer::pattern_gave_up("(a+)+$", "", ""));
  const std::string failures[] = {invalid.substr(0, invalid.find("（")), gave_up.substr(0, gave_up.find("键")),
                                  "文件“" + dir / "game/pkg_json/en-US.locPak" + "”无法使用："};
  for (const std::string& failure : failures)
    EXPECT_NE(o.console.find("------- error:\n" + failure), std::string::npos) << failure << "\n" << o.console;
  // As many newlines as lines means that the output ends in a newline, so the last message was
  // written whole.
  EXPECT_EQ(std::count(o.console.begin(), o.console.end(), '\n') - static_cast<long>(lines(o.console).size()), 0);
  // Only pkg_ok prints the line of a finished task; the three failed ones print their error
  // instead.
  std::size_t done_lines = 0;
  for (const std::string& line : lines(o.console)) done_lines += line.find("号 完成") != std::string::npos;
  EXPECT_EQ(done_lines, 1u);
  for (const char* p : {"pkg_bad", "pkg_slow"})
    EXPECT_EQ(read_text(dir / "game/" + std::string(p) + "/en-US.locPak"), game);
  // The game file had only K. The patch's key is added with its text, and K stays because the
  // patch does not have it.
  EXPECT_EQ(package_summary(dir / "game/pkg_ok/en-US.locPak"), "zh-CN|K=e;aaaaaaaaaaaaaaaaaaaaaaaaaaaa!=中;");
  const std::vector<std::string> console = lines(o.console);
  ASSERT_GE(console.size(), 2u);
  EXPECT_EQ(console.back(), "复制完成！");
  const std::string last_progress = console[console.size() - 2];
  // Done and known are equal at the end although three tasks failed, so failed tasks must have
  // counted themselves as well.
  const std::size_t slash = last_progress.find('/');
  EXPECT_EQ(last_progress.substr(std::string("进度：").size(), slash - std::string("进度：").size()),
            last_progress.substr(slash + 1));
}

// One case for each of the two walks. The missing game folder stops the run before any patch
// folder is looked at; the missing patch folder stops it after the game files were gathered. In
// both, the failure is the report just before "999".
TEST(PatchWorker, AFolderThatCannotBeListedEndsTheRunWith999) {
  TempDir dir;
  write_text(dir / "cn/A/pkg/en-US.locPak", language_file({{"K", "中"}}, "zh-CN"));
  write_text(dir / "game/pkg/en-US.locPak", language_file({{"K", "e"}}));
  struct Case {
    const char* what;
    std::string game;
    std::string patch_folder;
  };
  const Case cases[] = {{"game", dir / "no-game", dir / "cn/A"}, {"patch folder", dir / "game", dir / "cn/gone"}};
  for (const Case& c : cases) {
    // Built over folders that exist and pointed at the missing one afterwards, because building a
    // context lists the patch folders itself.
    RunContext context = context_for(dir, {"A"});
    context.mfs_path = c.game;
    context.treeWidget_3 = {c.patch_folder};
    const Outcome o = run(context);
    EXPECT_FALSE(o.ok) << c.what;
    EXPECT_NE(o.console.find("------- error:\n"), std::string::npos) << c.what;
    EXPECT_EQ(o.console.find("复制完成！"), std::string::npos) << c.what;
    ASSERT_GE(o.reports.size(), 2u);
    // `rfind` with position 0 is a test for the beginning of the text; the reason after it differs
    // between the cases.
    EXPECT_EQ(o.reports[o.reports.size() - 2].rfind("复制失败：", 0), 0u) << c.what;
    EXPECT_EQ(o.reports.back(), "999");
  }
}

// The packages "pkg" and "closed/pkg2" in the patch folder A and the game.
void write_pkg_and_closed(const TempDir& dir) {
  // pkg2 lies in a folder of its own, so that a test can close that folder and leave pkg
  // reachable.
  for (const char* p : {"pkg", "closed/pkg2"}) {
    write_text(dir / "cn/A/" + std::string(p) + "/en-US.locPak", language_file({{"K", "中"}}, "zh-CN"));
    write_text(dir / "game/" + std::string(p) + "/en-US.locPak", language_file({{"K", "e"}}));
  }
}

// The same failures with the listing refused by the platform layer's fault
// hook, on every machine: the game folder or a patch folder itself ends the
// run with its reason; a folder below them fails the run after the others
// were patched.
TEST(PatchWorker, RefusedListingsFailTheRunWithTheirReason) {
  const std::string denied = texts::system_reason(EACCES);
  struct Case {
    std::string refused;  // below dir
    bool patched;         // the package outside the refused folder was patched
    std::string failure;  // the report after "复制失败："
  };
  // For the two top folders the report carries the reason of the listing. For a folder below them
  // it carries only the number of folders skipped, and the reason is on the console alone.
  const Case cases[] = {
      {"game", false, texts::file_failure(texts::FileStep::list_folder, "{dir}/game", denied)},
      {"cn/A", false, texts::file_failure(texts::FileStep::list_folder, "{dir}/cn/A", denied)},
      {"game/closed", true, texts::overlayer::folders_not_listed(1)},
      {"cn/A/closed", true, texts::overlayer::folders_not_listed(1)},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_pkg_and_closed(dir);
    // Captured before the refusal starts, since context_for lists the patch folder too. pkg2 is
    // therefore ticked, and it is the run that meets the closed folder.
    const RunContext context = context_for(dir, {"A"});
    std::string failure = c.failure;
    // The cases are set up before their TempDir exists, so "{dir}" stands for its path and is
    // filled in here; 5 is its length.
    if (failure.find("{dir}") != std::string::npos) failure.replace(failure.find("{dir}"), 5, dir.path());
    // The refusal lasts as long as this object, to the end of the pass through the loop.
    const test_support::Refused refused(platform::Operation::list_directory, {dir / c.refused});
    const Outcome o = run(context);
    EXPECT_FALSE(o.ok) << c.refused;
    ASSERT_GE(o.reports.size(), 2u) << c.refused;
    EXPECT_EQ(o.reports[o.reports.size() - 2], "复制失败：" + failure) << c.refused;
    EXPECT_EQ(o.reports.back(), "999");
    EXPECT_NE(
        o.console.find("------- error:\n" + texts::file_failure(texts::FileStep::list_folder, dir / c.refused, denied)),
        std::string::npos)
        << o.console;
    EXPECT_EQ(o.console.find("复制完成！"), std::string::npos) << c.refused;
    EXPECT_EQ(package_summary(dir / "game/pkg/en-US.locPak"), c.patched ? "zh-CN|K=中;" : "en-US|K=e;") << c.refused;
    // pkg2 stays English in all four cases: either nothing was patched, or one half of its pair
    // was in the folder that was skipped.
    EXPECT_EQ(package_summary(dir / "game/closed/pkg2/en-US.locPak"), "en-US|K=e;") << c.refused;
  }
}

#ifndef _WIN32
// A folder below the game folder (or a patch folder) that could not be listed
// was once skipped in silence: the run ended as a success and its packages
// were never patched. Now it is an error report and the run ends as failed;
// the other packages are still patched.
TEST(PatchWorker, AFolderBelowThatCannotBeListedFailsTheRun) {
  struct Case {
    std::string closed;  // below dir
  };
  const Case cases[] = {{"game/closed"}, {"cn/A/closed"}};
  for (const Case& c : cases) {
    TempDir dir;
    write_pkg_and_closed(dir);
    // The patch folder has to be listed while it is still open; the permissions are taken away
    // after this.
    const RunContext context = context_for(dir, {"A"});
    test_support::open_to_everyone(dir.path());
    fs::permissions(fs::u8path(dir / c.closed), fs::perms::none);
    // The run needs an account that permissions apply to, as root could list the closed folder all
    // the same. What the test wants to know comes back as one string: the result, then the
    // reports, each followed by "|", then the console.
    const std::string out = test_support::run_unprivileged([&] {
      const Outcome o = run(context);
      std::string text = std::string(o.ok ? "ok" : "failed") + "|";
      for (const std::string& r : o.reports) text += r + "|";
      return text + o.console;
    });
    if (out == test_support::cannot_drop_privileges) GTEST_SKIP() << out;
    EXPECT_EQ(out.rfind("failed|", 0), 0u) << out;
    // Matching from "|" to "|999|" checks that the failure is a whole report and that the closing
    // one follows it directly.
    EXPECT_NE(out.find("|复制失败：" + texts::overlayer::folders_not_listed(1) + "|999|"), std::string::npos) << out;
    EXPECT_NE(out.find("------- error:\n" + texts::file_step(texts::FileStep::list_folder, dir / c.closed) + "："),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("复制完成！"), std::string::npos) << out;
    EXPECT_EQ(package_summary(dir / "game/pkg/en-US.locPak"), "zh-CN|K=中;");
    // The folder has to be opened again before the package in it can be read.
    fs::permissions(fs::u8path(dir / c.closed), fs::perms::all);
    EXPECT_EQ(package_summary(dir / "game/closed/pkg2/en-US.locPak"), "en-US|K=e;");
  }
}
#endif

// The preview: a run that writes no game file and reports key by key.

// Two patch folders over one game package: both supply K_BOTH, the rule holds
// KEEP_X back in A, the game lacks NEW_KEY and the package only_a, and the
// simple filter keeps B's English text of K_ENG back.
void write_overlapping_folders(const TempDir& dir) {
  // K_BOTH shows an override, KEEP_X a rule, and NEW_KEY a key that is written although the game
  // file does not have it.
  write_text(dir / "cn/A/pkg/en-US.locPak",
             language_file({{"K_BOTH", "甲一"}, {"KEEP_X", "甲留"}, {"NEW_KEY", "甲新"}}, "zh-CN"));
  write_text(dir / "cn/A/only_a/en-US.locPak", language_file({{"K", "甲"}}, "zh-CN"));
  write_text(dir / "cn/B/pkg/en-US.locPak", language_file({{"K_BOTH", "乙一"}, {"K_ENG", "plain"}}, "zh-CN"));
  write_text(dir / "game/x/pkg/en-US.locPak", language_file({{"K_BOTH", "e1"}, {"KEEP_X", "keep"}, {"K_ENG", "e3"}}));
  write_text(dir / "game/other/en-US.locPak", language_file({{"K", "e"}}));
}
// There is no [classify] section, so the packages are unclassified and 未归类 reaches pkg.
const char* const kKeepRule = "[r1]\nname = 保留英文\nclassify = 未归类\nmatch = KEEP_\n";

// Every member of a report's game file entries, one line per key:
// "FILE KEY: json of the key's entry on one line".
std::string key_lines(const json::Value& document, const std::string& root) {
  std::string out;
  for (const json::Member& file : document.members().find("game_files")->members()) {
    // The report names game files by full path. Taking off the root and the slash after it makes
    // the lines independent of the temporary folder's name.
    const std::string rel = file.key.substr(root.size() + 1);
    // Sorted, so that the text does not depend on the order in which the report holds its keys.
    // KEEP_X comes before K_BOTH because "E" is below "_" in code point order.
    for (const json::Member* key : file.value.members().find("keys")->members().sorted()) {
      std::string entry = json::to_text(key->value);
      std::string flat;
      // Drops spaces inside texts as well as those of the layout, so fixture texts that go through
      // here should have none.
      for (char c : entry)
        if (c != '\r' && c != '\n' && c != ' ') flat += c;
      out += rel + " " + key->key + ": " + flat + "\n";
    }
  }
  return out;
}

TEST(PatchPreview, ReportsWinnersOverridesRulesAndWhatTheGameLacks) {
  TempDir dir;
  write_overlapping_folders(dir);
  ApplyReport report(dir / "game", true);
  RunOptions options;
  options.dry_run = true;
  options.report = &report;
  const Outcome o = run(context_for(dir, {"A", "B"}, kKeepRule, {"保留英文"}), options);
  ASSERT_TRUE(o.ok) << o.console;

  // A's three keys are one win (NEW_KEY), one override (K_BOTH) and one held back (KEEP_X).
  // NEW_KEY counts a second time as a key the game lacks. only_a is a package the game lacks and
  // not a file, as no task was made for it. B's two keys are one win and one text kept back by the
  // filter.
  EXPECT_EQ(report_summary(report),
            "A：文件 1 个，词条 3 个，胜出 1 个，被覆盖 1 个，\n"
            "规则保留 1 个，简单过滤 0 个，游戏缺少词条 1 个，游戏缺少包 1 个\n\n"
            "B：文件 1 个，词条 2 个，胜出 1 个，被覆盖 0 个，\n"
            "规则保留 0 个，简单过滤 1 个，游戏缺少词条 0 个，游戏缺少包 0 个");
  const json::Value& doc = report.document();
  EXPECT_EQ(key_lines(doc, dir / "game"),
            "x/pkg/en-US.locPak KEEP_X: {\"held_back\":{\"A\":{\"pattern\":\"KEEP_\",\"rule\":\"保留英文\"}}}\n"
            "x/pkg/en-US.locPak K_BOTH: {\"overridden\":{\"A\":\"甲一\"},\"text\":\"乙一\",\"winner\":\"B\"}\n"
            "x/pkg/en-US.locPak K_ENG: {\"filtered\":{\"B\":\"plain\"}}\n"
            "x/pkg/en-US.locPak NEW_KEY: {\"game_lacks\":true,\"text\":\"甲新\",\"winner\":\"A\"}\n");
  // The patch folders stand in the order of the run, so the first one is A.
  const json::Value& a = doc.members().find("patch_folders")->items().at(0);
  EXPECT_EQ(json::to_text(*a.members().find("packages_game_lacks")), "[\r\n  \"only_a\"\r\n]");
  EXPECT_EQ(a.members().find("path")->text(), dir / "cn/A");
  EXPECT_TRUE(doc.members().find("dry_run")->boolean());
  // Nothing in the game folder changed.
  EXPECT_EQ(package_summary(dir / "game/x/pkg/en-US.locPak"), "en-US|K_BOTH=e1;KEEP_X=keep;K_ENG=e3;");
}

// Bytes and modification times of every entry below `root`, folders included.
std::map<std::string, std::pair<std::string, fs::file_time_type>> bytes_and_times(const std::string& root) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> out;
  // The recursive iterator does not give the folder it starts from, so the root is entered by hand
  // under an empty name.
  out[""] = {"", fs::last_write_time(fs::u8path(root))};
  for (const auto& e : fs::recursive_directory_iterator(fs::u8path(root))) {
    const std::string rel = fs::relative(e.path(), fs::u8path(root)).generic_u8string();
    // Creating or removing an entry changes its folder's modification time. Comparing the times of
    // folders thus also finds a temporary file that was made and removed again, which bytes alone
    // would not show.
    out[rel] = {e.is_regular_file() ? read_text(e.path().u8string()) : "", e.last_write_time()};
  }
  return out;
}

TEST(PatchPreview, ADryRunIsTheRunWithoutItsWrites) {
  TempDir dir;
  write_overlapping_folders(dir);
  // A failing task too: its game file is not JSON.
  write_text(dir / "cn/B/broken/en-US.locPak", language_file({{"K", "乙"}}, "zh-CN"));
  write_text(dir / "game/broken/en-US.locPak", "{");
  // Both runs use this one context, so that only RunOptions differs between them.
  const RunContext context = context_for(dir, {"A", "B"}, kKeepRule, {"保留英文"});
  const auto before = bytes_and_times(dir / "game");

  ApplyReport dry_report(dir / "game", true);
  // The dry run has to come first: the real one changes the game files, and a dry run after it
  // would start from other texts.
  const Outcome dry = run(context, RunOptions{true, &dry_report});
  EXPECT_EQ(bytes_and_times(dir / "game"), before);

  ApplyReport report(dir / "game", false);
  const Outcome real = run(context, RunOptions{false, &report});
  // Guards the comparison above: if the real run changed nothing either, equal snapshots would
  // prove nothing.
  EXPECT_NE(bytes_and_times(dir / "game"), before);
  EXPECT_EQ(package_summary(dir / "game/x/pkg/en-US.locPak"), "zh-CN|KEEP_X=keep;K_BOTH=乙一;K_ENG=e3;NEW_KEY=甲新;");

  // Same console lines (tasks finish in any order), same reports, same findings.
  const auto sorted_lines = [](const std::string& text) {
    std::vector<std::string> v = lines(text);
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted_lines(dry.console), sorted_lines(real.console));
  // How often the worker polls running tasks depends on timing.
  const auto steady = [](std::vector<std::string> reports) {
    // How many of these reports come depends on how long the tasks take; the remaining ones are
    // the same in any run over this tree.
    reports.erase(std::remove_if(reports.begin(), reports.end(), is_translating), reports.end());
    return reports;
  };
  EXPECT_EQ(steady(dry.reports), steady(real.reports));
  EXPECT_EQ(dry.ok, real.ok);
  EXPECT_EQ(report_summary(dry_report), report_summary(report));
  // For this to hold, B's tasks in the dry run must work on what A's tasks would have written,
  // which DryRunFiles keeps in memory, and not on the untouched files on disk.
  EXPECT_EQ(key_lines(dry_report.document(), dir / "game"), key_lines(report.document(), dir / "game"));
  EXPECT_NE(report_summary(report).find("失败 1 个"), std::string::npos) << report_summary(report);
  EXPECT_NE(json::to_text(report.document()).find("\"failures\""), std::string::npos);
}

// The names in `folder` of the temporary files the writes leave while they run.
std::vector<std::string> temporary_files(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::u8path(folder)))
    if (e.path().filename().u8string().rfind(".sgtmp-", 0) == 0) out.push_back(e.path().filename().u8string());
  return out;
}

// The report is written entry by entry, kept in memory or in a temporary file
// beside its place; either way its text is the writer's text of the whole
// document, with game files in code point order (a path that is the start of
// another, a non-ASCII folder name), a failed task's entry and no game file
// at all.
TEST(PatchPreview, TheReportWrittenEntryByEntryIsTheWholeDocumentsText) {
  // Covers both ways of keeping the parts, each with game files and with none; an empty
  // "game_files" has no entries to join and is written in a form of its own.
  struct Case {
    const char* name;
    bool spooled;
    bool any_game_file;
  };
  const Case cases[] = {{"in memory", false, true},
                        {"beside its place", true, true},
                        {"no game file, in memory", false, false},
                        {"no game file, beside its place", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.any_game_file) {
      write_overlapping_folders(dir);
      write_text(dir / "cn/B/broken/en-US.locPak", language_file({{"K", "乙"}}, "zh-CN"));
      write_text(dir / "game/broken/en-US.locPak", "{");
      // Quotes and a newline in the text have to be escaped the same way by both writers.
      write_text(dir / "cn/A/pk/en-US.locPak", language_file({{"K", "甲\"引\"\n行"}}, "zh-CN"));
      write_text(dir / "game/x/pk/en-US.locPak", language_file({{"K", "e"}}));
      write_text(dir / "cn/B/包/en-US.locPak", language_file({{"K", "乙"}}, "zh-CN"));
      write_text(dir / "game/包/en-US.locPak", language_file({{"K", "e"}}));
    } else {
      // Each patch package is one the game lacks, so no task is made and the report has no game
      // file, though its patch folders are still listed.
      write_text(dir / "cn/A/only_a/en-US.locPak", language_file({{"K", "甲"}}, "zh-CN"));
      write_text(dir / "cn/B/only_b/en-US.locPak", language_file({{"K", "乙"}}, "zh-CN"));
      write_text(dir / "game/other/en-US.locPak", language_file({{"K", "e"}}));
    }
    const std::string place = dir / "out/report.json";
    // The folder must be there before spool_beside, which makes its temporary files in it.
    fs::create_directories(fs::u8path(dir / "out"));
    {
      // The block ends the report before the last check of the loop, because the temporary files
      // go only when the store that owns them does.
      ApplyReport report(dir / "game", true);
      std::string err;
      if (c.spooled) ASSERT_TRUE(report.spool_beside(place, err)) << err;
      if (c.spooled) EXPECT_FALSE(temporary_files(dir / "out").empty());
      const Outcome o = run(context_for(dir, {"A", "B"}, kKeepRule, {"保留英文"}), RunOptions{true, &report});
      ASSERT_TRUE(report.write(place, err)) << err;
      // The document is built after the write, so the parts must still be readable once the report
      // has been written.
      const std::string whole = json::to_text(report.document());
      EXPECT_EQ(read_text(place), whole);
      EXPECT_EQ(whole.find("\"game_files\": {}") == std::string::npos, c.any_game_file) << whole;
      if (c.any_game_file) {
        EXPECT_NE(whole.find("\"failures\""), std::string::npos);
        // "pk" is the start of "pkg"; the order is decided by the next character, where "/" is
        // below "g". 包 comes last, as its code point is above that of "x".
        EXPECT_LT(whole.find("/x/pk/en-US.locPak"), whole.find("/x/pkg/en-US.locPak"));
        EXPECT_LT(whole.find("/x/pkg/en-US.locPak"), whole.find("/包/en-US.locPak"));
      }
    }
    EXPECT_TRUE(temporary_files(dir / "out").empty());
  }
}

}  // namespace
