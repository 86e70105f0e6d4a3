/*
 * Drives the patch applier's window. Choosing a Chinese folder fills the patch list, whose ticked
 * folders are scanned and grouped into the package tree. A run or a preview disables the controls,
 * passes check_form and goes through start_worker, which copies the form into H_H_GL and gives a
 * new Runthread its own copy. The worker's texts come back queued to call_backlog, which ends a
 * run itself and leaves a preview to finish_preview. A path that disables the controls has to lead
 * to a step that enables them again.
 */
#include "ui_form.h"

#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <initializer_list>
#include <utility>

#include "overlayer/config/config_faults.h"
#include "overlayer/run/copy_refusal.h"
#include "overlayer/selection/patch_tree.h"
#include "tool_io/qt_text.h"
#include "overlayer/run/apply_report.h"
#include "overlayer/run/worker.h"
#include "overlayer/run/report_place.h"
#include "overlayer_text.h"
#include "platform/platform.h"

namespace {

// The break for unchecked leads to the last return, which also gives a value outside the
// enumeration a defined result.
Qt::CheckState to_qt(CheckState s) {
  switch (s) {
    case CheckState::checked:
      return Qt::Checked;
    case CheckState::partially_checked:
      return Qt::PartiallyChecked;
    case CheckState::unchecked:
      break;
  }
  return Qt::Unchecked;
}

CheckState from_qt(Qt::CheckState s) {
  if (s == Qt::Checked) return CheckState::checked;
  if (s == Qt::PartiallyChecked) return CheckState::partially_checked;
  return CheckState::unchecked;
}

// A new item with a check box, its texts and its tick.
QTreeWidgetItem* checkable_item(const QStringList& texts, Qt::CheckState state) {
  auto* item = new QTreeWidgetItem(texts);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(0, state);
  return item;
}

// Each child is built by recursion and handed to addChild, which takes ownership. The returned
// item belongs to the caller until it is put into a tree.
QTreeWidgetItem* tree_item(const TreeNode& node) {
  QTreeWidgetItem* item = checkable_item({qs(node.name), qs(node.kind), qs(node.path)}, to_qt(node.state));
  for (const TreeNode& child : node.children) item->addChild(tree_item(child));
  return item;
}

// The reverse of tree_item: it reads the three columns and the tick back into plain data, with the
// children in their order, so that a worker needs no widget.
TreeNode capture(const QTreeWidgetItem* item) {
  TreeNode node;
  node.name = item->text(0).toStdString();
  node.kind = item->text(1).toStdString();
  node.path = item->text(2).toStdString();
  node.state = from_qt(item->checkState(0));
  for (int i = 0; i < item->childCount(); ++i) node.children.push_back(capture(item->child(i)));
  return node;
}

// Returns the widget with its own type, so one expression can create, name and place it. x and y
// count from the parent's corner, which for the two trees is their frame and not the window.
template <typename W>
W* place(W* widget, const char* name, int x, int y, int w, int h) {
  widget->setObjectName(QString::fromUtf8(name));
  widget->setGeometry(x, y, w, h);
  return widget;
}

}  // namespace

Ui_Form::Ui_Form(const std::string& config_path, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
  build_widgets();

  FilterConfig config;
  read_filter_config(config_path, config);
  ini_classify = std::move(config.classify);
  // This copy has to come before the next line moves the same rules into H_H_GL; in the other
  // order the window's own list would be taken from a moved-from vector.
  ini_un_translate = config.rules;
  H_H_GL.ini_un_translate = std::move(config.rules);
  if (!config.faults.empty()) dialogs_.warning(texts::overlayer::config_file_faulty, config_fault_text(config.faults));
}

// Destroying the Runthread waits for its thread, so closing the window during a run blocks here
// until the task has ended.
Ui_Form::~Ui_Form() { thread.reset(); }

// The widgets get the window or one of its frames as parent, so Qt deletes them with it and the
// raw member pointers are never deleted by hand.
void Ui_Form::build_widgets() {
  setObjectName(QStringLiteral("Form"));
  resize(943, 621);
  // The widgets sit at fixed positions: a smaller window would hide some.
  setMinimumSize(943, 621);
  setWindowTitle(QStringLiteral("Skyglot"));

  label = place(new QLabel(QStringLiteral("选择汉化文件夹"), this), "label", 10, 15, 171, 21);
  lineEdit = place(new QLineEdit(this), "lineEdit", 190, 10, 651, 31);
  pushButton_2 = place(new QPushButton(QStringLiteral("选择"), this), "pushButton_2", 850, 10, 81, 31);
  label_2 = place(new QLabel(QStringLiteral("选择游戏文件夹"), this), "label_2", 10, 55, 171, 21);
  lineEdit_2 = place(new QLineEdit(this), "lineEdit_2", 190, 50, 651, 31);
  pushButton_3 = place(new QPushButton(QStringLiteral("选择"), this), "pushButton_3", 850, 50, 81, 31);
  // The object name is "checkBox" although the member is checkBox1; a lookup by name needs the
  // former.
  checkBox1 = place(new QCheckBox(QStringLiteral("简单过滤（仅中文）"), this), "checkBox", 20, 90, 301, 31);
  checkBox1->setChecked(true);

  frame_2 = place(new QFrame(this), "frame_2", 10, 130, 311, 441);
  frame_2->setFrameShape(QFrame::StyledPanel);
  frame_2->setFrameShadow(QFrame::Raised);
  treeWidget_3 = place(new QTreeWidget(frame_2), "treeWidget_3", 0, 0, 311, 441);
  // Column 1 is more than display: show_cnfile_on_trv, start_worker and finish_preview read the
  // folder paths back from it.
  treeWidget_3->setHeaderLabels({QStringLiteral("排序（下覆盖上）"), QStringLiteral("文件地址")});
  treeWidget_3->setColumnWidth(0, 800);
  // move_selected_patch takes the first selected item, and single selection makes that the only
  // one.
  treeWidget_3->setSelectionMode(QAbstractItemView::SingleSelection);

  QFont arrow_font;
  arrow_font.setFamily(QStringLiteral("Agency FB"));
  arrow_font.setPointSize(36);
  pushButton_4 = place(new QPushButton(QStringLiteral("↑"), this), "pushButton_4", 330, 140, 51, 141);
  pushButton_4->setFont(arrow_font);
  pushButton_5 = place(new QPushButton(QStringLiteral("↓"), this), "pushButton_5", 330, 420, 51, 141);
  pushButton_5->setFont(arrow_font);

  frame = place(new QFrame(this), "frame", 390, 90, 541, 481);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Raised);
  treeWidget1 = place(new QTreeWidget(frame), "treeWidget1", 0, 0, 541, 481);
  treeWidget1->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("类别"), QStringLiteral("文件地址")});
  treeWidget1->setColumnWidth(0, 800);
  treeWidget1->setColumnWidth(2, 800);
  treeWidget1->setSelectionMode(QAbstractItemView::ExtendedSelection);

  label_3 = place(new QLabel(QStringLiteral("日志显示区"), this), "label_3", 10, 580, 831, 31);
  pushButton = place(new QPushButton(QStringLiteral("替换"), this), "pushButton", 850, 580, 81, 31);

  // The preview lives in the patch list's context menu; its shortcut works
  // anywhere in the window.
  previewAction = new QAction(QStringLiteral("预览覆盖结果（不写入游戏文件）"), this);
  previewAction->setObjectName(QStringLiteral("previewAction"));
  previewAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  previewAction->setShortcutContext(Qt::WindowShortcut);
  treeWidget_3->setContextMenuPolicy(Qt::ActionsContextMenu);
  treeWidget_3->addAction(previewAction);
  addAction(previewAction);
  connect(previewAction, &QAction::triggered, this, &Ui_Form::preview_patches);

  connect(lineEdit, &QLineEdit::editingFinished, this, &Ui_Form::cn_field_finished);
  connect(pushButton_2, &QPushButton::clicked, this, &Ui_Form::select_cn_path);
  // The game folder field has no handler of its own, because its text is read when a run is
  // checked and started.
  connect(pushButton_3, &QPushButton::clicked, this, &Ui_Form::select_mfs_path);
  connect(pushButton_4, &QPushButton::clicked, this, &Ui_Form::tr1_select_to_up);
  connect(pushButton_5, &QPushButton::clicked, this, &Ui_Form::tr1_select_to_down);
  connect(treeWidget1, &QTreeWidget::itemClicked, this, &Ui_Form::tree_clicked_parent_check);
  connect(pushButton, &QPushButton::clicked, this, &Ui_Form::copy_cn_to_mfs);
}

// previewAction is not a QWidget and so is switched apart from the loop; disabling it also turns
// off Ctrl+P during a run. label_3 is left out, so the status stays enabled.
void Ui_Form::all_qweight_setEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{pushButton, pushButton_2, pushButton_3, treeWidget1, lineEdit,
                                                    lineEdit_2, treeWidget_3, pushButton_4, pushButton_5, checkBox1})
    w->setEnabled(enabled);
  previewAction->setEnabled(enabled);
}

// setText does not emit editingFinished, so the rebuild is called directly. An empty path is taken
// like any other and replaces the field's text.
void Ui_Form::select_cn_path() {
  const std::string path = dialogs_.folder();
  lineEdit->setText(qs(path));
  line_cn_changed();
}

void Ui_Form::select_mfs_path() { lineEdit_2->setText(qs(dialogs_.folder())); }

void Ui_Form::cn_field_finished() {
  // The field also reports the end of editing when it merely loses focus (a
  // click elsewhere, a box popping up): only Return or a changed text counts.
  if (!lineEdit->hasFocus() && !lineEdit->isModified()) return;
  // Cleared before the rebuild, so that a later loss of focus with the same text is ignored.
  lineEdit->setModified(false);
  line_cn_changed();
}

void Ui_Form::line_cn_changed() {
  // Disabling the focused field ends its editing once more: not a new request.
  if (rebuilding_) return;
  // The flag has to be up before the controls are disabled, since that step is what can call this
  // slot again.
  rebuilding_ = true;
  all_qweight_setEnabled(false);
  cn_path = lineEdit->text().toStdString();
  // The patch list goes first, because the package tree is computed from its items.
  show_cnfile_on_dirtrv();
  show_cnfile_on_trv();
  all_qweight_setEnabled(true);
  rebuilding_ = false;
}

void Ui_Form::show_cnfile_on_dirtrv() {
  treeWidget_3->clear();
  m_tr_cn_path_ls = list_patch_folders(cn_path);
  // Every folder starts ticked and keeps its path in column 1: cn_path "x/cn" and name "A" give
  // "x/cn/A".
  for (const std::string& name : m_tr_cn_path_ls)
    treeWidget_3->addTopLevelItem(checkable_item({qs(name), qs(cn_path + "/" + name)}, Qt::Checked));
  if (m_tr_cn_path_ls.empty()) dialogs_.warning("没有发现汉化文件", "请选择含有汉化文件的目录");
}

void Ui_Form::show_cnfile_on_trv() {
  std::vector<std::vector<Package>> folders;
  // The folders are collected from top to bottom, and that order counts: for a package found in
  // two of them, the tree shows the path from the lower one.
  for (int i = 0; i < treeWidget_3->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = treeWidget_3->topLevelItem(i);
    if (item->checkState(0) == Qt::Checked) folders.push_back(folder_packages(item->text(1).toStdString()));
  }
  // The new tree is computed from the patch list and the rules alone, so ticks the user had set in
  // the old tree are lost with each rebuild.
  const std::vector<TreeNode> roots = package_tree(group_packages(folders, ini_classify), ini_un_translate);
  treeWidget1->clear();
  for (const TreeNode& root : roots) treeWidget1->addTopLevelItem(tree_item(root));
}

void Ui_Form::move_selected_patch(int step) {
  all_qweight_setEnabled(false);
  const QList<QTreeWidgetItem*> selected = treeWidget_3->selectedItems();
  if (!selected.isEmpty()) {
    QTreeWidgetItem* item = selected.first();
    const int from = treeWidget_3->indexOfTopLevelItem(item);
    // Among three items, index 0 moved by -1 gives -1 and index 2 moved by +1 gives 3. Both fail
    // the range test, and only the rebuild below takes place.
    const int to = from + step;
    if (from >= 0 && to >= 0 && to < treeWidget_3->topLevelItemCount()) {
      // Taking an item out does not delete it, so the same item goes back in with its tick. The
      // index still fits after the removal: with A, B and from 0, B slides to 0 and A is inserted
      // at 1.
      treeWidget_3->takeTopLevelItem(from);
      treeWidget_3->insertTopLevelItem(to, item);
      // The moved item is made current and selected again, so that pressing the button once more
      // moves the same patch.
      treeWidget_3->clearSelection();
      treeWidget_3->setCurrentItem(item);
      item->setSelected(true);
    }
  }
  show_cnfile_on_trv();
  all_qweight_setEnabled(true);
}

void Ui_Form::tr1_select_to_up() { move_selected_patch(-1); }

void Ui_Form::tr1_select_to_down() { move_selected_patch(+1); }

// The tick is taken as it stands after the click. A click on the text changes no tick, so it
// spreads the present state, even a partial one.
void Ui_Form::tree_clicked_parent_check(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  tree_clicked_child_all(item);
  tree_clicked_parent_all(item);
}

void Ui_Form::tree_clicked_child_all(QTreeWidgetItem* item) {
  const Qt::CheckState state = item->checkState(0);
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem* child = item->child(i);
    child->setCheckState(0, state);
    tree_clicked_child_all(child);
  }
}

// Goes from the nearest parent up to the root, because each level is computed from the one set
// just before. If one of two ticked grandchildren is unticked, their parent becomes partly ticked,
// and that in turn makes the root partly ticked.
void Ui_Form::tree_clicked_parent_all(QTreeWidgetItem* item) {
  for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent()) {
    std::vector<CheckState> states;
    for (int i = 0; i < parent->childCount(); ++i) states.push_back(from_qt(parent->child(i)->checkState(0)));
    parent->setCheckState(0, to_qt(parent_check_state(states)));
  }
}

// Undoes the disabling done by check_form, but only after the box has been closed. The message
// stays in the status label afterwards.
void Ui_Form::refuse_run(const std::string& title, const std::string& message) {
  dialogs_.warning(title, message);
  all_qweight_setEnabled(true);
  label_3->setText(qs(message));
}

// After true the controls are still disabled: the caller has to start a worker or enable them
// itself, as copy_cn_to_mfs does when the answer is no.
bool Ui_Form::check_form(const std::string& refusal_title) {
  all_qweight_setEnabled(false);
  label_3->setText(QStringLiteral("进度：正在检查表单勾选情况"));
  const std::string game = lineEdit_2->text().toStdString();
  const std::string cn = lineEdit->text().toStdString();
  std::string refusal;
  // The third argument asks whether the list has items, ticked or not, so a run over no ticked
  // patch can get past it.
  if (can_copy(game, cn, treeWidget_3->topLevelItemCount() > 0, refusal)) return true;
  refuse_run(refusal_title, refusal);
  return false;
}

// Reads the widgets, so it belongs on the window's thread. Later changes to the form do not reach
// the worker, which has its own copy of the context.
void Ui_Form::start_worker(Runthread::Task task) {
  const std::string game = lineEdit_2->text().toStdString();
  mfs_path = game;
  std::vector<std::string> ticked;
  for (int i = 0; i < treeWidget_3->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = treeWidget_3->topLevelItem(i);
    if (item->checkState(0) == Qt::Checked) ticked.push_back(item->text(1).toStdString());
  }
  std::vector<TreeNode> roots;
  for (int i = 0; i < treeWidget1->topLevelItemCount(); ++i) roots.push_back(capture(treeWidget1->topLevelItem(i)));
  fill_run_context(H_H_GL.ini_un_translate, game, std::move(ticked), std::move(roots), checkBox1->isChecked(), H_H_GL);

  // The previous worker has reported its end already; replacing it waits for
  // its thread to end.
  thread = std::make_unique<Runthread>(H_H_GL, std::move(task));
  // The signal is emitted on the worker's thread; the queued connection moves call_backlog to the
  // window's thread, where widgets may be touched. It is made before start() so that no text is
  // lost.
  connect(thread.get(), &Runthread::_signal, this, &Ui_Form::call_backlog, Qt::QueuedConnection);
  thread->start();
}

void Ui_Form::copy_cn_to_mfs() {
  if (!check_form("无法复制")) return;
  // The question comes after the checks, so nobody confirms a run that would then be refused.
  if (!dialogs_.question("汉化即将开始", "可能需要几分钟时间\n复制过程请勿中止\n点击确认开始，点击否退出")) {
    label_3->setText(QStringLiteral("取消了汉化复制"));
    all_qweight_setEnabled(true);
    return;
  }
  start_worker(Runthread::patch_worker_task());
}

void Ui_Form::preview_patches() {
  if (!check_form("无法预览")) return;
  // Set before the worker starts, because a non-null preview_report is what makes call_backlog
  // treat the end as that of a preview. The task shares ownership of the same report.
  preview_report = std::make_shared<ApplyReport>(lineEdit_2->text().toStdString(), true);
  start_worker(Runthread::preview_task(preview_report));
}

// The end mark is shown like any other text at first, so the label reads 999 while the closing box
// is open, and is then replaced.
void Ui_Form::call_backlog(QString text) {
  label_3->setText(text);
  if (text != qs(kRunOver)) return;
  if (preview_report) {
    finish_preview();
    return;
  }
  dialogs_.warning("完成", "汉化已完成。");
  label_3->setText(QStringLiteral("汉化完成！"));
  all_qweight_setEnabled(true);
}

void Ui_Form::finish_preview() {
  // The report is complete once the worker's thread has ended.
  thread->wait();
  // Moving the pointer out leaves preview_report null, so the end of the next run is not taken for
  // that of a preview.
  const std::shared_ptr<ApplyReport> report = std::move(preview_report);
  const std::string summary = report->folders().empty() ? "没有勾选的汉化补丁。" : report_summary(*report);
  std::string status = "预览完成，未写入游戏文件";
  if (dialogs_.question("覆盖预览", "预览未写入任何游戏文件。\n\n" + summary + "\n\n是否保存预览报告？")) {
    // The picker comes back until it is cancelled or names a place outside
    // the game folder and the patch folders where a file can be.
    std::vector<std::string> patch_folders;
    // All listed patch folders are closed to the report, the unticked ones included.
    for (int i = 0; i < treeWidget_3->topLevelItemCount(); ++i)
      patch_folders.push_back(treeWidget_3->topLevelItem(i)->text(1).toStdString());
    for (;;) {
      const std::string path = dialogs_.save_file("覆盖预览报告.json", "JSON 文件 (*.json)");
      if (path.empty()) break;  // cancelled: nothing to save
      std::string refusal = report_place_refusal(report_place(path, mfs_path, patch_folders), path);
      // The write target is tested only when the place itself is allowed, so a refused path gets
      // one reason and not two.
      std::string err;
      if (refusal.empty() && !platform::check_write_target(path, err))
        refusal = texts::overlayer::report_not_written + err + "\n" + texts::overlayer::report_needs_a_file;
      if (!refusal.empty()) {
        dialogs_.warning("无法保存", refusal);
        continue;
      }
      // A failed write is not tried again: unlike a refused path it leaves the loop, and the
      // status label tells of it.
      if (report->write(path, err)) {
        status = "预览报告已保存：" + path;
      } else {
        dialogs_.warning("无法保存", err);
        status = "预览报告未能保存";
      }
      break;
    }
  }
  label_3->setText(qs(status));
  all_qweight_setEnabled(true);
}
