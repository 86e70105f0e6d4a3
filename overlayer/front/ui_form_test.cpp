/*
 * Tests the window through its public slots and widgets, and at the end the overlayer program's
 * configuration check. Most tests build an Env, whose scripted dialogs give prepared answers and
 * write each box into a log that is compared as text. Runs and previews use real worker threads
 * over temporary folders. No event loop is running, so these tests wait for the thread and then
 * call sendPostedEvents, which delivers the queued reports. The render overloads turn trees into
 * text, so that a whole tree is compared in one step.
 */
#include "ui_form.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "overlayer/config/check_config.h"
#include "console/console.h"
#include "overlayer/config/config_faults.h"
#include "overlayer/config/filter_config.h"
#include "overlayer/selection/patch_tree.h"
#include "overlayer_text.h"
#include "tool_io/scripted_dialogs.h"
#include "tests/support/language_file_fixture.h"
#include "tests/support/test_support.h"

namespace {

using test_support::read_text;
using test_support::TempDir;
using test_support::write_text;

// Gives UTF-8, so that expectations can be written as plain literals.
std::string str(const QString& s) { return s.toStdString(); }

// A window over a temporary folder, with the configuration `config_text`
// beside it (none when empty) and scripted dialogs answering `answers`.
struct Env {
  explicit Env(const std::string& config_text = "", std::vector<std::string> answers = {}) {
    // The file has to exist before the window is built, because the window reads it in its
    // constructor. The dialogs come before the window too, since it keeps a reference to them.
    if (!config_text.empty()) write_text(config_path(), config_text);
    dialogs = std::make_unique<ScriptedDialogs>(std::move(answers), console, &log);
    w = std::make_unique<Ui_Form>(config_path(), *dialogs);
  }
  std::string config_path() const { return dir / "文件分类配置.ini"; }
  // Puts `path` into the Chinese folder field and takes it as the user would.
  void take_cn(const std::string& path) {
    // Text set in code does not emit editingFinished, so the slot is called by hand.
    w->lineEdit->setText(QString::fromStdString(path));
    w->line_cn_changed();
  }

  // The order of the members matters, because they are destroyed from last to first: the window
  // goes first and waits for its worker, then the dialogs it refers to, then the console and
  // strings those use, and the folder last.
  TempDir dir;
  std::string out;
  std::string log;
  Console console{&out};
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Ui_Form> w;
};

// The ten controls that are enabled and disabled together.
std::vector<QWidget*> controls(const Ui_Form& w) {
  // Has to list the same widgets as all_qweight_setEnabled. label_3 and previewAction are not in
  // it and are checked apart.
  return {w.pushButton, w.pushButton_2, w.pushButton_3, w.treeWidget1,  w.lineEdit,
          w.lineEdit_2, w.treeWidget_3, w.pushButton_4, w.pushButton_5, w.checkBox1};
}

bool all_enabled(const Ui_Form& w) {
  for (QWidget* c : controls(w))
    if (!c->isEnabled()) return false;
  return true;
}

// Not the opposite of all_enabled: when just some controls are enabled both give false, so a
// window switched halfway fails either check.
bool none_enabled(const Ui_Form& w) {
  for (QWidget* c : controls(w))
    if (c->isEnabled()) return false;
  return true;
}

// Uses the same three marks as the TreeNode overload, so the window's tree and a captured one read
// alike.
char state_mark(Qt::CheckState s) { return s == Qt::Checked ? 'x' : s == Qt::PartiallyChecked ? '~' : ' '; }

// Each level adds two spaces: a ticked item at depth 2 starts with four spaces and "[x] ",
// followed by its three columns.
void render(const QTreeWidgetItem* item, int depth, std::string& out) {
  out += std::string(2 * static_cast<std::size_t>(depth), ' ') + "[" + state_mark(item->checkState(0)) + "] " +
         str(item->text(0)) + " | " + str(item->text(1)) + " | " + str(item->text(2)) + "\n";
  for (int i = 0; i < item->childCount(); ++i) render(item->child(i), depth + 1, out);
}

// One line per item: indentation by depth, the tick, three columns.
std::string render(const QTreeWidget* tree) {
  std::string out;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) render(tree->topLevelItem(i), 0, out);
  return out;
}

char state_mark(CheckState s) {
  return s == CheckState::checked ? 'x' : s == CheckState::partially_checked ? '~' : ' ';
}

// Leaves the path out, so expectations on a captured tree hold whatever the temporary folder is
// called.
void render(const TreeNode& n, int depth, std::string& out) {
  out += std::string(2 * static_cast<std::size_t>(depth), ' ') + "[" + state_mark(n.state) + "] " + n.name + " | " +
         n.kind + "\n";
  for (const TreeNode& c : n.children) render(c, depth + 1, out);
}

// An absent tree gives "none", which no rendered tree can equal, since a rendered line starts with
// blanks or a bracket.
std::string render(const std::optional<TreeNode>& n) {
  if (!n) return "none";
  std::string out;
  render(*n, 0, out);
  return out;
}

// Column 0 of the patch list, top to bottom.
std::vector<std::string> patch_names(const Ui_Form& w) {
  std::vector<std::string> names;
  for (int i = 0; i < w.treeWidget_3->topLevelItemCount(); ++i)
    names.push_back(str(w.treeWidget_3->topLevelItem(i)->text(0)));
  return names;
}

// Two patch folders A and B sharing the package "shared"; A also holds
// "pkgA" (met first: it lies less deep), B also "world".
void write_two_patches(const TempDir& dir) {
  write_text(dir / "cn/A/pkgA/en-US.locPak", "{}");
  write_text(dir / "cn/A/sub/shared/en-US.locPak", "{}");
  write_text(dir / "cn/B/shared/en-US.locPak", "{}");
  write_text(dir / "cn/B/sub/world/en-US.locPak", "{}");
  // A plain file beside the patch folders. The tests expect two list items, so it must not be
  // listed.
  write_text(dir / "cn/notes.txt", "");
}

// Where a package of patch folder `folder` lies in write_two_patches.
std::string package_path(const TempDir& dir, const std::string& folder, const std::string& key) {
  // "shared" lies directly in B but under sub in A, so the path in the tree tells which of the two
  // folders supplied it.
  if (folder == "A") return dir / (key == "pkgA" ? "cn/A/pkgA" : "cn/A/sub/" + key) + "/en-US.locPak";
  return dir / (key == "shared" ? "cn/B/shared" : "cn/B/sub/" + key) + "/en-US.locPak";
}

// The blank after each comma counts: it stays part of the name, which is why the expected trees
// show " b.txt" with two spaces after the bracket. Without the blanks "shared" would belong to the
// category.
const char* const kConfig =
    "[classify]\n"
    "UiCat = pkgA, shared\n"
    "\n"
    "[skip]\n"
    "name = rule one\n"
    "classify = UiCat\n"
    "files = a.txt, b.txt\n";

TEST(UiForm, WidgetsSitWhereTheTableSays) {
  Env env;
  Ui_Form& w = *env.w;
  EXPECT_EQ(str(w.objectName()), "Form");
  EXPECT_EQ(w.size(), QSize(943, 621));
  EXPECT_EQ(str(w.windowTitle()), "Skyglot");
  // Shrinking the window used to hide "替换"; it stops at the designed size.
  EXPECT_EQ(w.minimumSize(), QSize(943, 621));
  // 600 by 400 is below the minimum in both directions, so Qt holds the size at 943 by 621.
  w.resize(600, 400);
  EXPECT_EQ(w.size(), QSize(943, 621));

  struct Row {
    QWidget* member;
    const char* name;
    const char* cls;
    const char* parent;  // object name of the parent
    QRect geometry;
    const char* text;  // null when the widget has no text
  };
  const Row rows[] = {
      {w.label, "label", "QLabel", "Form", {10, 15, 171, 21}, "选择汉化文件夹"},
      {w.lineEdit, "lineEdit", "QLineEdit", "Form", {190, 10, 651, 31}, ""},
      {w.pushButton_2, "pushButton_2", "QPushButton", "Form", {850, 10, 81, 31}, "选择"},
      {w.label_2, "label_2", "QLabel", "Form", {10, 55, 171, 21}, "选择游戏文件夹"},
      {w.lineEdit_2, "lineEdit_2", "QLineEdit", "Form", {190, 50, 651, 31}, ""},
      {w.pushButton_3, "pushButton_3", "QPushButton", "Form", {850, 50, 81, 31}, "选择"},
      {w.checkBox1, "checkBox", "QCheckBox", "Form", {20, 90, 301, 31}, "简单过滤（仅中文）"},
      {w.frame_2, "frame_2", "QFrame", "Form", {10, 130, 311, 441}, nullptr},
      {w.treeWidget_3, "treeWidget_3", "QTreeWidget", "frame_2", {0, 0, 311, 441}, nullptr},
      {w.pushButton_4, "pushButton_4", "QPushButton", "Form", {330, 140, 51, 141}, "↑"},
      {w.pushButton_5, "pushButton_5", "QPushButton", "Form", {330, 420, 51, 141}, "↓"},
      {w.frame, "frame", "QFrame", "Form", {390, 90, 541, 481}, nullptr},
      {w.treeWidget1, "treeWidget1", "QTreeWidget", "frame", {0, 0, 541, 481}, nullptr},
      {w.label_3, "label_3", "QLabel", "Form", {10, 580, 831, 31}, "日志显示区"},
      {w.pushButton, "pushButton", "QPushButton", "Form", {850, 580, 81, 31}, "替换"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NE(r.member, nullptr);
    // Looking the widget up by name and comparing pointers catches two swapped object names, which
    // a check for mere existence would let pass.
    EXPECT_EQ(w.findChild<QWidget*>(r.name), r.member);
    EXPECT_STREQ(r.member->metaObject()->className(), r.cls);
    EXPECT_EQ(str(r.member->parentWidget()->objectName()), r.parent);
    EXPECT_EQ(r.member->geometry(), r.geometry);
    // The rows hold QWidget pointers, and that base class has no text(), so the text is read as a
    // property that labels, fields and buttons all have.
    if (r.text != nullptr) {
      EXPECT_EQ(str(r.member->property("text").toString()), r.text);
    }
    EXPECT_TRUE(r.member->isEnabled());
  }

  EXPECT_TRUE(w.checkBox1->isChecked());
  for (QFrame* f : {w.frame, w.frame_2}) {
    EXPECT_EQ(f->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(f->frameShadow(), QFrame::Raised);
  }
  for (QPushButton* b : {w.pushButton_4, w.pushButton_5}) {
    EXPECT_EQ(str(b->font().family()), "Agency FB");
    EXPECT_EQ(b->font().pointSize(), 36);
  }

  struct TreeRow {
    QTreeWidget* tree;
    std::vector<std::string> headers;
    std::vector<int> wide_columns;
    QAbstractItemView::SelectionMode mode;
  };
  const TreeRow trees[] = {
      {w.treeWidget_3, {"排序（下覆盖上）", "文件地址"}, {0}, QAbstractItemView::SingleSelection},
      {w.treeWidget1, {"名称", "类别", "文件地址"}, {0, 2}, QAbstractItemView::ExtendedSelection},
  };
  for (const TreeRow& t : trees) {
    SCOPED_TRACE(str(t.tree->objectName()));
    // Stops the test on a mismatch, because the loop below uses the column number as an index into
    // headers.
    ASSERT_EQ(t.tree->columnCount(), static_cast<int>(t.headers.size()));
    for (int c = 0; c < t.tree->columnCount(); ++c) EXPECT_EQ(str(t.tree->headerItem()->text(c)), t.headers[c]);
    for (int c : t.wide_columns) EXPECT_EQ(t.tree->columnWidth(c), 800);
    EXPECT_EQ(t.tree->selectionMode(), t.mode);
    EXPECT_EQ(t.tree->topLevelItemCount(), 0);
  }

  w.all_qweight_setEnabled(false);
  EXPECT_TRUE(none_enabled(w));
  // The status label has to go on showing progress while the rest is disabled.
  EXPECT_TRUE(w.label_3->isEnabled());
  w.all_qweight_setEnabled(true);
  EXPECT_TRUE(all_enabled(w));
  // This Env wrote no configuration file, so the empty log also shows that a missing file opens no
  // warning box.
  EXPECT_EQ(env.log, "");
}

TEST(UiForm, ReadsTheConfigurationAndShowsItsFaultsInOneBox) {
  Env env("[classify]\nUiCat = pkgA\nnot a key line\n[r]\nname = x\n");
  // The expected values come from read_filter_config on the same file. The test thus checks what
  // the window does with the result and does not depend on how faults are worded.
  FilterConfig expected;
  read_filter_config(env.config_path(), expected);
  // Without a fault there would be no box, and the rest of the test would have nothing to show.
  ASSERT_FALSE(expected.faults.empty());
  EXPECT_EQ(env.log, "[warning] 配置文件有误 | " + config_fault_text(expected.faults) + "\n");
  ASSERT_EQ(env.w->ini_classify.size(), expected.classify.size());
  // The rules are compared in both places that hold them, which catches a copy lost when the
  // constructor moves the list.
  EXPECT_EQ(env.w->ini_un_translate, expected.rules);
  EXPECT_EQ(env.w->H_H_GL.ini_un_translate, expected.rules);
}

TEST(UiForm, FolderChoosersFillTheFields) {
  TempDir dir;
  write_two_patches(dir);
  std::string out;
  std::string log;
  Console console(&out);
  // The answers are used in order: the first goes to select_cn_path, the second to
  // select_mfs_path.
  ScriptedDialogs dialogs({dir / "cn", dir / "game"}, console, &log);
  Ui_Form w(dir / "none.ini", dialogs);
  w.select_cn_path();
  w.select_mfs_path();
  EXPECT_EQ(str(w.lineEdit->text()), dir / "cn");
  EXPECT_EQ(w.cn_path, dir / "cn");
  EXPECT_EQ(str(w.lineEdit_2->text()), dir / "game");
  // Choosing the game folder fills just the field; mfs_path is set by start_worker.
  EXPECT_EQ(w.mfs_path, "");
  EXPECT_EQ(w.treeWidget_3->topLevelItemCount(), 2);
  EXPECT_EQ(w.treeWidget1->topLevelItemCount(), 1);  // "未归类"
  // The slash binds tighter than the plus, so each path is put together before the text around it
  // is joined on.
  EXPECT_EQ(log, "[folder]  |  -> " + dir / "cn" + "\n[folder]  |  -> " + dir / "game" + "\n");
}

TEST(UiForm, TheChineseFieldIsTakenWhenItsTextChanged) {
  Env env(kConfig);
  write_two_patches(env.dir);
  // Leaving the field without a change is not a new request.
  env.w->lineEdit->setText(QString::fromStdString(env.dir / "cn"));
  // The window is not shown, so the field has no focus, and setText has cleared its modified mark.
  // Both conditions of the early return in cn_field_finished hold.
  emit env.w->lineEdit->editingFinished();
  EXPECT_EQ(env.w->cn_path, "");
  // Stands for typing by the user, which sets this mark, while setText clears it.
  env.w->lineEdit->setModified(true);
  emit env.w->lineEdit->editingFinished();
  EXPECT_EQ(env.w->cn_path, env.dir / "cn");
  EXPECT_EQ(env.w->treeWidget_3->topLevelItemCount(), 2);
  // The mark has to be gone, or the next loss of focus would rebuild the lists for the same text.
  EXPECT_FALSE(env.w->lineEdit->isModified());
  EXPECT_EQ(env.log, "");
}

TEST(UiForm, AChineseFolderWithoutPatchFoldersGivesOneBox) {
  Env env(kConfig);
  // The name ends in .bak, so the file does not count as a language file and its folder does not
  // count as a patch folder.
  write_text(env.dir / "empty/p/en-US.locPak.bak", "{}");
  // Three ways to have no patch: an empty field, a folder that does not exist, and one without
  // language files.
  for (const std::string& cn : {std::string(), env.dir / "missing", env.dir / "empty"}) {
    SCOPED_TRACE(cn);
    // The same Env serves all three passes, so the log is cleared to leave just the box of the
    // present one.
    env.log.clear();
    env.take_cn(cn);
    EXPECT_EQ(env.log, "[warning] 没有发现汉化文件 | 请选择含有汉化文件的目录\n");
    EXPECT_EQ(env.w->treeWidget_3->topLevelItemCount(), 0);
    EXPECT_TRUE(env.w->m_tr_cn_path_ls.empty());
    // The rules are shown also without any patch folder.
    EXPECT_EQ(render(env.w->treeWidget1),
              "[ ] 不汉化过滤规则 |  | \n"
              "  [ ] rule one | 名称 | \n"
              "    [ ] UiCat | 分类 | \n"
              "      [ ] a.txt | 文件 | \n"
              "      [ ]  b.txt | 文件 | \n");
    EXPECT_TRUE(all_enabled(*env.w));
  }
}

// The package tree of kConfig over write_two_patches, with the patch folder
// `lower` below the other one.
std::string expected_tree(const TempDir& dir, const std::string& lower) {
  // The category is "uicat"; " shared" names no package, so "shared" is
  // unclassified, with the path from the lower patch folder.
  return "[x] 已识别 |  | \n"
         "  [x] uicat | 分类 | \n"
         "    [x] pkgA | 文件 | " +
         package_path(dir, "A", "pkgA") +
         "\n"
         "[x] 未归类 |  | \n"
         "  [x] shared | 文件 | " +
         package_path(dir, lower, "shared") +
         "\n"
         "  [x] world | 文件 | " +
         package_path(dir, "B", "world") +
         "\n"
         "[ ] 不汉化过滤规则 |  | \n"
         "  [ ] rule one | 名称 | \n"
         "    [ ] UiCat | 分类 | \n"
         "      [ ] a.txt | 文件 | \n"
         "      [ ]  b.txt | 文件 | \n";
}

TEST(UiForm, BuildsThePackageTreeFromTheTickedPatchFolders) {
  Env env(kConfig);
  write_two_patches(env.dir);
  env.take_cn(env.dir / "cn");
  EXPECT_EQ(env.log, "");
  // The patch list comes in listing order, which the platform decides.
  const std::vector<std::string> names = patch_names(*env.w);
  // Either order is accepted, and what follows is built from names, where names[1] is the lower
  // folder. The assertion also makes sure that there are two entries to index.
  ASSERT_TRUE(names == std::vector<std::string>({"A", "B"}) || names == std::vector<std::string>({"B", "A"}));
  EXPECT_EQ(env.w->m_tr_cn_path_ls, names);
  for (int i = 0; i < 2; ++i) {
    const QTreeWidgetItem* item = env.w->treeWidget_3->topLevelItem(i);
    // These paths are checked because the tree and the run read them from the item and do not
    // build them anew.
    EXPECT_EQ(str(item->text(1)), env.dir / "cn/" + names[static_cast<std::size_t>(i)]);
    EXPECT_EQ(item->checkState(0), Qt::Checked);
  }
  // "shared" is in both folders and shows the lower one's path: with A above B that is
  // cn/B/shared, with B above A it is cn/A/sub/shared.
  EXPECT_EQ(render(env.w->treeWidget1), expected_tree(env.dir, names[1]));

  // Items are two-state check boxes for the user.
  const QTreeWidgetItem* root = env.w->treeWidget1->topLevelItem(0);
  EXPECT_TRUE(root->flags() & Qt::ItemIsUserCheckable);
  // With a tristate flag Qt would handle partial ticks by itself, alongside the window's own
  // tree_clicked methods.
  EXPECT_FALSE(root->flags() & (Qt::ItemIsUserTristate | Qt::ItemIsAutoTristate));

  // An unticked patch folder takes no part in the tree.
  env.w->treeWidget_3->topLevelItem(names[0] == "A" ? 0 : 1)->setCheckState(0, Qt::Unchecked);
  // Changing the tick in code does not rebuild the tree, so the rebuild is called here.
  env.w->show_cnfile_on_trv();
  const std::string tree = render(env.w->treeWidget1);
  // Compares just the part before the rules. pkgA came from A alone, so with A left out the whole
  // root of recognised packages is missing as well.
  EXPECT_EQ(tree.substr(0, tree.find("[ ] 不汉化过滤规则")),
            "[x] 未归类 |  | \n"
            "  [x] shared | 文件 | " +
                package_path(env.dir, "B", "shared") +
                "\n"
                "  [x] world | 文件 | " +
                package_path(env.dir, "B", "world") + "\n");
}

TEST(UiForm, MovingAPatchFolderRebuildsTheTree) {
  Env env(kConfig);
  write_two_patches(env.dir);
  env.take_cn(env.dir / "cn");
  QTreeWidget* list = env.w->treeWidget_3;
  const std::vector<std::string> names = patch_names(*env.w);
  ASSERT_EQ(names.size(), 2u);

  // Up on the top item: nothing moves, the tree is rebuilt with fresh ticks.
  list->setCurrentItem(list->topLevelItem(0));
  env.w->treeWidget1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  // From index 0 the target is -1, so the move is skipped, but the rebuild still runs and brings
  // back the tick removed above.
  env.w->tr1_select_to_up();
  EXPECT_EQ(patch_names(*env.w), names);
  EXPECT_EQ(render(env.w->treeWidget1), expected_tree(env.dir, names[1]));
  EXPECT_TRUE(all_enabled(*env.w));

  // Down: the item moves, keeps its tick, stays the only selected item, and
  // the other folder is now the lower one.
  list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  // From index 0 to 1 in a list of two, which is in range: the former upper folder ends up below.
  env.w->tr1_select_to_down();
  EXPECT_EQ(patch_names(*env.w), (std::vector<std::string>{names[1], names[0]}));
  // Asserted first, because the next line takes the first element of this selection.
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->selectedItems().first(), list->topLevelItem(1));
  EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
  // Ticked again so that both folders take part in the tree compared at the end.
  list->topLevelItem(1)->setCheckState(0, Qt::Checked);
  env.w->tr1_select_to_down();  // already at the bottom: only the rebuild
  EXPECT_EQ(patch_names(*env.w), (std::vector<std::string>{names[1], names[0]}));
  EXPECT_EQ(render(env.w->treeWidget1), expected_tree(env.dir, names[0]));
  EXPECT_TRUE(all_enabled(*env.w));
}

TEST(UiForm, ATickSpreadsDownAndUp) {
  Env env;
  QTreeWidget* tree = env.w->treeWidget1;
  // root ─ c1 ─ g1, g2
  //      └ c2
  auto* root = new QTreeWidgetItem(tree, {"root"});
  // Each item gets its parent in the constructor and is owned by it, and the root by the tree, so
  // nothing is deleted here.
  auto* c1 = new QTreeWidgetItem(root, {"c1"});
  auto* g1 = new QTreeWidgetItem(c1, {"g1"});
  auto* g2 = new QTreeWidgetItem(c1, {"g2"});
  auto* c2 = new QTreeWidgetItem(root, {"c2"});
  // This order gives each place in the mark strings its meaning: "~~ xx" is root and c1 partly
  // ticked, g1 unticked, g2 and c2 ticked.
  const std::vector<QTreeWidgetItem*> items = {root, c1, g1, g2, c2};

  // Sets each tick singly. Ticks set in code emit no itemClicked, so nothing spreads and a state
  // that clicks could not produce can be set up.
  auto set_states = [&](const std::string& marks) {
    for (std::size_t i = 0; i < items.size(); ++i)
      items[i]->setCheckState(0, marks[i] == 'x'   ? Qt::Checked
                                 : marks[i] == '~' ? Qt::PartiallyChecked
                                                   : Qt::Unchecked);
  };
  auto states = [&] {
    std::string marks;
    for (QTreeWidgetItem* item : items) marks += state_mark(item->checkState(0));
    return marks;
  };

  // Marks in the order root, c1, g1, g2, c2, after the click has set the
  // clicked item's own tick.
  struct Case {
    const char* name;
    const char* before;
    QTreeWidgetItem* clicked;
    const char* after;
  };
  // In the fifth case c1 is ticked, so g1 and g2 follow, and root is partly ticked because c2 is
  // not. In the sixth c1 is clicked while partly ticked, so g1 and g2 both become partly ticked,
  // whatever they were before.
  const Case cases[] = {
      {"ticking the root ticks everything", "x    ", root, "xxxxx"},
      {"unticking the root unticks everything", " xxxx", root, "     "},
      {"unticking a grandchild", "xx xx", g1, "~~ xx"},
      {"ticking the last grandchild", "~~xxx", g2, "xxxxx"},
      {"ticking a child with the other unticked", "~x   ", c1, "~xxx "},
      {"a click on the text of a partly ticked child", "~~ xx", c1, "~~~~x"},
      {"a partly ticked grandchild beside an unticked one", "~~~  ", g1, "~~~  "},
  };
  for (const Case& c : cases) {
    set_states(c.before);
    env.w->tree_clicked_parent_check(c.clicked);
    EXPECT_EQ(states(), c.after) << c.name;
  }
}

// A game folder with a language file, a Chinese folder with patch folders
// and an empty one, a game folder without language files.
void write_run_folders(const TempDir& dir) {
  write_two_patches(dir);
  write_text(dir / "game/p/en-US.locPak", "{}");
  // Both empty folders do exist, so they get past the checks for a wrong folder and reach the ones
  // for missing language files.
  write_text(dir / "game-empty/readme.txt", "");
  write_text(dir / "cn-empty/readme.txt", "");
}

TEST(UiForm, ARunIsRefusedByTheFirstFailingCheck) {
  Env env(kConfig);
  write_run_folders(env.dir);
  struct Case {
    const char* game;  // below the temporary folder; "" for an empty field
    const char* cn;
    const char* message;
  };
  // The first case leaves both fields empty and expects the message about the game folder, which
  // fixes that this check comes first. In the other cases one thing is wrong at a time.
  const Case cases[] = {
      {"", "", "请先选择游戏目录"},
      {"game", "", "请先选择汉化文件所在的目录"},
      {"missing", "cn", "请先选择正确的游戏目录"},
      {"game", "missing", "请先选择正确的汉化文件所在目录"},
      {"game", "cn-empty", "未找到汉化文件，请确认汉化目录中存在en-US文件"},
      {"game-empty", "cn", "未找到游戏语言文件，请确认目录中存在en-US文件"},
  };
  // An empty name stands for an empty field, so it must not be joined to the temporary folder.
  auto full = [&](const char* name) { return *name == '\0' ? std::string() : env.dir / name; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    env.take_cn(full(c.cn));
    env.w->lineEdit_2->setText(QString::fromStdString(full(c.game)));
    // take_cn may have opened its own box about missing patches; clearing the log here leaves the
    // refusal alone to be compared.
    env.log.clear();
    env.w->copy_cn_to_mfs();
    EXPECT_EQ(env.log, std::string("[warning] 无法复制 | ") + c.message + "\n");
    EXPECT_EQ(str(env.w->label_3->text()), c.message);
    EXPECT_TRUE(all_enabled(*env.w));
    // The checks come before start_worker, so after a refusal no worker may have been made.
    EXPECT_EQ(env.w->thread, nullptr);
  }
}

TEST(UiForm, ARunAnsweredNoDoesNotStart) {
  Env env(kConfig, {"no"});
  write_run_folders(env.dir);
  env.take_cn(env.dir / "cn");
  env.w->lineEdit_2->setText(QString::fromStdString(env.dir / "game"));
  env.w->copy_cn_to_mfs();
  // The log writes a line break inside a box as a backslash and an n, which keeps each box on one
  // line; hence the doubled backslashes.
  EXPECT_EQ(env.log,
            "[question] 汉化即将开始 | 可能需要几分钟时间\\n复制过程请勿中止\\n点击确认开始，点击否退出 -> no\n");
  EXPECT_EQ(str(env.w->label_3->text()), "取消了汉化复制");
  // check_form left the controls disabled, and the branch for "no" has to enable them again.
  EXPECT_TRUE(all_enabled(*env.w));
  EXPECT_EQ(env.w->thread, nullptr);
}

// Dialogs that note, for every box, what the window shows meanwhile.
class WatchingDialogs : public Dialogs {
 public:
  void information(const std::string& title, const std::string& text) override { note("info", title, text); }
  void warning(const std::string& title, const std::string& text) override { note("warning", title, text); }
  void error(const std::string& title, const std::string& text) override { note("error", title, text); }
  bool question(const std::string& title, const std::string& text) override {
    note("question", title, text);
    // Each question is answered with yes, so a run goes ahead without prepared answers.
    return true;
  }
  std::string folder() override { return std::string(); }
  std::string open_file(const std::string&, const std::string&) override { return std::string(); }
  std::string save_file(const std::string&, const std::string&) override { return std::string(); }

  // Set only after the window exists, because the window's constructor needs the dialogs first. No
  // box may open before that, as note() reads through this pointer.
  const Ui_Form* window = nullptr;
  std::vector<std::string> seen;

 private:
  void note(const std::string& kind, const std::string& title, const std::string& text) {
    // "disabled" means that all ten controls are off; a window switched halfway is noted as
    // enabled and fails the comparison.
    seen.push_back(kind + " " + title + " | " + text + " | status " + str(window->label_3->text()) +
                   (none_enabled(*window) ? " | disabled" : " | enabled"));
  }
};

TEST(UiForm, ARunEndsWithTheWorkersReport999) {
  TempDir dir;
  write_run_folders(dir);
  WatchingDialogs dialogs;
  // The file does not exist, so the constructor opens no box while dialogs.window is still null.
  Ui_Form w(dir / "none.ini", dialogs);
  dialogs.window = &w;
  w.lineEdit->setText(QString::fromStdString(dir / "cn"));
  w.line_cn_changed();
  w.lineEdit_2->setText(QString::fromStdString(dir / "game"));

  w.copy_cn_to_mfs();
  ASSERT_NE(w.thread, nullptr);
  // This holds even if the worker has finished already: its 999 is queued and cannot reach
  // call_backlog before the events are sent below.
  EXPECT_TRUE(none_enabled(w));
  // Once the thread has ended, all its reports have been posted, and the next line delivers them
  // on this thread. In the other order the 999 might still be missing.
  w.thread->wait();
  QCoreApplication::sendPostedEvents();
  // The second entry has status 999 and disabled controls because call_backlog shows the text
  // first, then opens the box, and enables the controls only when the box is closed.
  EXPECT_EQ(dialogs.seen,
            (std::vector<std::string>{
                "question 汉化即将开始 | 可能需要几分钟时间\n复制过程请勿中止\n点击确认开始，点击否退出 | status "
                "进度：正在检查表单勾选情况 | disabled",
                "warning 完成 | 汉化已完成。 | status 999 | disabled"}));
  EXPECT_EQ(str(w.label_3->text()), "汉化完成！");
  EXPECT_TRUE(all_enabled(w));
}

TEST(UiForm, ARunTakesAPlainCopyOfTheForm) {
  Env env(kConfig, {"yes"});
  write_run_folders(env.dir);
  env.take_cn(env.dir / "cn");
  env.w->lineEdit_2->setText(QString::fromStdString(env.dir / "game"));
  const std::vector<std::string> names = patch_names(*env.w);
  // Unticks the upper patch folder, so just the path of names[1] may reach the run context.
  env.w->treeWidget_3->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  // With kConfig the roots are the recognised packages at 0, the unclassified ones at 1 and the
  // rules at 2. Child 1 of the unclassified root is "world".
  QTreeWidgetItem* unclassified = env.w->treeWidget1->topLevelItem(1);
  unclassified->child(1)->setCheckState(0, Qt::Unchecked);
  // A tick set in code is not a click, so the slot is called to make the parent partly ticked, as
  // the "[~]" below expects.
  env.w->tree_clicked_parent_check(unclassified->child(1));
  env.w->checkBox1->setChecked(false);

  env.w->copy_cn_to_mfs();
  ASSERT_NE(env.w->thread, nullptr);
  const RunContext& h = env.w->H_H_GL;
  EXPECT_EQ(env.w->mfs_path, env.dir / "game");
  EXPECT_EQ(h.mfs_path, env.dir / "game");
  // In the run context treeWidget_3 is a list of ticked folder paths and not the widget of the
  // same name.
  EXPECT_EQ(h.treeWidget_3, std::vector<std::string>{env.dir / "cn/" + names[1]});
  // The context keeps each of the three roots in a member of its own, so they are compared one by
  // one.
  EXPECT_EQ(render(h.tree_items1), "[x] 已识别 | \n  [x] uicat | 分类\n    [x] pkgA | 文件\n");
  EXPECT_EQ(render(h.tree_items2), "[~] 未归类 | \n  [x] shared | 文件\n  [ ] world | 文件\n");
  EXPECT_EQ(render(h.tree_items3),
            "[ ] 不汉化过滤规则 | \n  [ ] rule one | 名称\n    [ ] UiCat | 分类\n      [ ] a.txt | 文件\n"
            "      [ ]  b.txt | 文件\n");
  EXPECT_FALSE(h.checkBox1);
  EXPECT_EQ(h.ini_un_translate, env.w->ini_un_translate);

  // The worker holds its own copy.
  const RunContext& copy = env.w->thread->context();
  // The worker may still be running here. Its context is a const member of Runthread, so reading
  // it from this thread too does not conflict.
  EXPECT_EQ(copy.mfs_path, h.mfs_path);
  EXPECT_EQ(copy.treeWidget_3, h.treeWidget_3);
  EXPECT_EQ(render(copy.tree_items2), render(h.tree_items2));
  EXPECT_EQ(copy.checkBox1, h.checkBox1);
  // Lets the first run end and its reports arrive before a second window is built.
  env.w->thread->wait();
  QCoreApplication::sendPostedEvents();

  // Without a configuration there are neither categories nor rules.
  Env bare({}, {"yes"});
  write_run_folders(bare.dir);
  bare.take_cn(bare.dir / "cn");
  bare.w->lineEdit_2->setText(QString::fromStdString(bare.dir / "game"));
  // This run is not waited for here; when bare goes out of scope, the window's destructor waits
  // for the thread.
  bare.w->copy_cn_to_mfs();
  EXPECT_EQ(render(bare.w->H_H_GL.tree_items1), "none");
  EXPECT_NE(render(bare.w->H_H_GL.tree_items2), "none");
  EXPECT_EQ(render(bare.w->H_H_GL.tree_items3), "none");
  EXPECT_TRUE(bare.w->H_H_GL.checkBox1);
}

// Two patch folders that both supply K of the game's one package.
void write_preview_folders(const TempDir& dir) {
  write_text(dir / "cn/A/pkg/en-US.locPak", language_file({{"K", "甲"}}, "zh-CN"));
  // K is in both patches and in the game. NEW is in B alone and not in the game, which makes it
  // the one missing key counted for B.
  write_text(dir / "cn/B/pkg/en-US.locPak", language_file({{"K", "乙"}, {"NEW", "乙新"}}, "zh-CN"));
  write_text(dir / "game/pkg/en-US.locPak", language_file({{"K", "e"}}));
}

// The summary of the preview of write_preview_folders, for the patch list's
// order (the file system's).
std::string preview_summary(const Ui_Form& w) {
  // These two lines are for A above B. B's K covers A's, so A has 0 wins and 1 covered key, while
  // B wins with both K and NEW.
  const std::string a =
      "A：文件 1 个，词条 1 个，胜出 0 个，被覆盖 1 个，\\n规则保留 0 个，简单过滤 0 个，游戏缺少词条 0 个，游戏缺少包 "
      "0 个";
  const std::string b =
      "B：文件 1 个，词条 2 个，胜出 2 个，被覆盖 0 个，\\n规则保留 0 个，简单过滤 0 个，游戏缺少词条 1 个，游戏缺少包 "
      "0 个";
  // These two are for B above A. A's K covers B's, so B is left with NEW as its 1 win and K as its
  // 1 covered key.
  const std::string b_over_a =
      "B：文件 1 个，词条 2 个，胜出 1 个，被覆盖 1 个，\\n规则保留 0 个，简单过滤 0 个，游戏缺少词条 1 个，游戏缺少包 "
      "0 个";
  const std::string a_under_b =
      "A：文件 1 个，词条 1 个，胜出 1 个，被覆盖 0 个，\\n规则保留 0 个，简单过滤 0 个，游戏缺少词条 0 个，游戏缺少包 "
      "0 个";
  const std::string a_first = a + "\\n\\n" + b;
  const std::string b_first = b_over_a + "\\n\\n" + a_under_b;
  // The summary follows the list from top to bottom, so the top item decides which pair is
  // expected.
  return str(w.treeWidget_3->topLevelItem(0)->text(0)) == "A" ? a_first : b_first;
}

TEST(UiForm, ThePreviewIsInThePatchListsMenuAndOnCtrlP) {
  Env env;
  EXPECT_EQ(env.w->treeWidget_3->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(env.w->treeWidget_3->actions().contains(env.w->previewAction));
  EXPECT_EQ(env.w->previewAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  // The action is not among the ten controls, so its switching is tested here.
  env.w->all_qweight_setEnabled(false);
  EXPECT_FALSE(env.w->previewAction->isEnabled());
  env.w->all_qweight_setEnabled(true);
  EXPECT_TRUE(env.w->previewAction->isEnabled());
}

TEST(UiForm, APreviewShowsTheSummaryWritesNoGameFileAndSavesTheReport) {
  struct Case {
    std::vector<std::string> answers;  // after the summary box
    std::string picker;                // the picker's log line, if any
    std::string status;
    bool saved;
  };
  // The report goes into a folder of its own, outside the game and patch folders of each Env,
  // where saving is allowed.
  TempDir where;
  const std::string report = where / "报告.json";
  // The second case agrees to save but gets an empty path from the picker. That counts as
  // cancelled and leaves the same status as a plain no.
  const Case cases[] = {
      {{"yes", report},
       "[file] 覆盖预览报告.json | JSON 文件 (*.json) -> " + report + "\n",
       "预览报告已保存：" + report,
       true},
      {{"yes", ""}, "[file] 覆盖预览报告.json | JSON 文件 (*.json) -> \n", "预览完成，未写入游戏文件", false},
      {{"no"}, "", "预览完成，未写入游戏文件", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Removes what an earlier case has saved; otherwise the cases that save nothing would find
    // that file.
    std::remove(report.c_str());
    Env env("", c.answers);
    write_preview_folders(env.dir);
    env.take_cn(env.dir / "cn");
    env.w->lineEdit_2->setText(QString::fromStdString(env.dir / "game"));
    // Taken before the preview and compared after it, to show that the dry run left the game
    // folder as it was.
    const auto before = test_support::file_snapshot(env.dir / "game");
    env.log.clear();

    // Goes through the action's connection, as the context menu and the shortcut do, and not
    // straight to the slot.
    env.w->previewAction->trigger();
    ASSERT_NE(env.w->thread, nullptr);
    EXPECT_TRUE(none_enabled(*env.w));
    env.w->thread->wait();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(env.log, std::string("[question] 覆盖预览 | 预览未写入任何游戏文件。\\n\\n") + preview_summary(*env.w) +
                           "\\n\\n是否保存预览报告？ -> " + c.answers[0] + "\n" + c.picker);
    EXPECT_EQ(str(env.w->label_3->text()), c.status);
    EXPECT_TRUE(all_enabled(*env.w));
    EXPECT_EQ(test_support::file_snapshot(env.dir / "game"), before);
    const std::string saved = read_text(report);
    // The two cases without a saved report rely on read_text giving an empty string for a file
    // that does not exist.
    EXPECT_EQ(!saved.empty(), c.saved);
    if (c.saved) {
      // Holds for either listing order, because B supplies NEW alone and so wins at least that
      // key.
      EXPECT_NE(saved.find("\"winner\": \"B\""), std::string::npos) << saved;
    }
  }
}

// The report is not saved into the game folder or a patch folder, where it
// would take a language file's place, nor onto a folder: the picker comes
// back until a place where it can be saved is picked.
TEST(UiForm, APreviewReportIsNotSavedAmongTheFilesOfTheRun) {
  TempDir where;
  write_preview_folders(where);
  // An existing language file of the game, so the snapshot compared below also shows that the
  // refused pick did not overwrite it.
  const std::string game_file = where / "game/pkg/en-US.locPak";
  const std::string in_patch = where / "cn/B/pkg/report.json";
  // This is the parent of the patch folders and lies in none of them, so it passes the place
  // check. It is refused by the next check, because a folder cannot be written as a file.
  const std::string folder = where / "cn";
  const std::string outside = where / "report.json";
  // The first answer agrees to save, and the other four are picks. Three are refused, each for its
  // own reason, and the fourth ends the loop.
  Env env("", {"yes", game_file, in_patch, folder, outside});
  env.take_cn(where / "cn");
  env.w->lineEdit_2->setText(QString::fromStdString(where / "game"));
  const auto game_before = test_support::file_snapshot(where / "game");
  env.log.clear();

  env.w->previewAction->trigger();
  ASSERT_NE(env.w->thread, nullptr);
  env.w->thread->wait();
  QCoreApplication::sendPostedEvents();
  const std::string picker = "[file] 覆盖预览报告.json | JSON 文件 (*.json) -> ";
  // Expects one question, then three picks each followed by its warning, and a last pick without
  // one. The summary is shown once and is not repeated for each pick.
  EXPECT_EQ(env.log, std::string("[question] 覆盖预览 | 预览未写入任何游戏文件。\\n\\n") + preview_summary(*env.w) +
                         "\\n\\n是否保存预览报告？ -> yes\n" + picker + game_file + "\n[warning] 无法保存 | " +
                         texts::overlayer::report_in_game_folder + game_file + "\n" + picker + in_patch +
                         "\n[warning] 无法保存 | " + texts::overlayer::report_in_patch_folder + in_patch + "\n" +
                         picker + folder + "\n[warning] 无法保存 | " + texts::overlayer::report_not_written +
                         texts::file_failure(texts::FileStep::write, folder, EISDIR) + "\\n" +
                         texts::overlayer::report_needs_a_file + "\n" + picker + outside + "\n");
  EXPECT_EQ(str(env.w->label_3->text()), "预览报告已保存：" + outside);
  EXPECT_TRUE(all_enabled(*env.w));
  EXPECT_EQ(test_support::file_snapshot(where / "game"), game_before);
  // u8path reads the string as UTF-8, whatever narrow encoding the platform uses.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(in_patch)));
  EXPECT_NE(read_text(outside).find("\"winner\": \"B\""), std::string::npos);
}

TEST(UiForm, APreviewIsRefusedByTheChecksOfARun) {
  Env env;
  // Both fields are empty, so the first check refuses as it would for a run, and just the title of
  // the box differs.
  env.w->preview_patches();
  EXPECT_EQ(env.log, "[warning] 无法预览 | 请先选择游戏目录\n");
  EXPECT_EQ(str(env.w->label_3->text()), "请先选择游戏目录");
  EXPECT_TRUE(all_enabled(*env.w));
  EXPECT_EQ(env.w->thread, nullptr);
}

TEST(OverlayerProgram, CheckConfigPrintsTheCheckWithoutAWindow) {
  TempDir dir;
  write_text(dir / "good.ini", "[classify]\nui = a,b\n\n[r]\nname = x\nfiles = f\n");
  write_text(dir / "bad.ini", "[classify]\nnot a key line\n");
  const std::string program = test_support::program_path("overlayer");
  // Without a file argument the program is expected to check the configuration beside itself, so
  // the path is built from the program's own folder.
  const std::string beside = filter_config_path(program.substr(0, program.rfind('/')));
  struct Case {
    std::string args;
    std::string file;  // the configuration the program should check
  };
  // The single quotes keep a path with blanks together as one argument on the command line.
  const Case cases[] = {
      {" --check-config '" + dir / "good.ini" + "'", dir / "good.ini"},
      {" --check-config '" + dir / "bad.ini" + "'", dir / "bad.ini"},
      {" --check-config '" + dir / "absent.ini" + "'", dir / "absent.ini"},
      {" --check-config", beside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string out;
    std::string err;
    // Calling the same check in this process gives the expected exit status and both outputs, so
    // the test holds no wording of its own.
    const int status = check_config(c.file, out, err);
    // A platform plugin that does not exist: any window would end the program.
    const int got =
        test_support::run_command("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none '" + program + "'" + c.args,
                                  dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(got, status);
    // The program ends its output with a line break that check_config leaves out; the error text
    // has to match as it is.
    EXPECT_EQ(test_support::read_text(dir / "out.txt"), out + "\n");
    EXPECT_EQ(test_support::read_text(dir / "err.txt"), err);
  }
}

}  // namespace

// A main of its own is needed because widgets can be built only while a QApplication exists. It is
// made before the tests run and lives until the last one has ended.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
