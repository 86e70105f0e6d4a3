// The window of the patch applier: the Chinese and game folder fields, the
// patch list (patch folders, applied top to bottom), the package tree
// (categories, unclassified packages, exclusion rules), the status label and
// the button that starts a run. The patch list's context menu and the
// shortcut Ctrl+P start a preview: the same run as a dry run, whose per-patch
// summary is shown in a box that offers to save the key-by-key report.
// Widgets sit at fixed positions, and the
// window cannot be made smaller than its designed size. The slots are
// thin: the lists and the tree are computed over plain data (patch_tree.h),
// every box and chooser goes through the Dialogs given at construction, and a
// run's worker receives a plain copy of the run context.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "tool_io/dialogs.h"
#include "overlayer/config/filter_config.h"
#include "overlayer/selection/run_context.h"
#include "runthread.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class Ui_Form : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the widgets and reads the filter configuration at `config_path`;
  // faults in it are shown in one warning box through `dialogs`.
  Ui_Form(const std::string& config_path, Dialogs& dialogs, QWidget* parent = nullptr);
  // Waits for a running worker.
  ~Ui_Form() override;

  // Enables or disables every control together.
  void all_qweight_setEnabled(bool enabled);
  // Rebuilds the patch list from the patch folders of cn_path.
  void show_cnfile_on_dirtrv();
  // Rebuilds the package tree from the ticked patch list items and the rules.
  void show_cnfile_on_trv();
  // Copies the clicked item's tick to everything below it.
  void tree_clicked_child_all(QTreeWidgetItem* item);
  // Sets the tick of every item above `item` from its children's ticks.
  void tree_clicked_parent_all(QTreeWidgetItem* item);

 public slots:
  void select_cn_path();
  void select_mfs_path();
  // Takes the Chinese folder from its field and rebuilds both lists.
  void line_cn_changed();
  void tr1_select_to_up();
  void tr1_select_to_down();
  void tree_clicked_parent_check(QTreeWidgetItem* item);
  // "替换": checks the form, asks, fills H_H_GL and starts a worker.
  void copy_cn_to_mfs();
  // The preview: the checks of "替换", then the run as a dry run, no question.
  void preview_patches();
  // A worker's report: shown in the status label; "999" ends the run (or
  // the preview, with its summary box).
  void call_backlog(QString text);

 public:
  // Widgets (owned by the window).
  QLabel* label = nullptr;
  QLineEdit* lineEdit = nullptr;
  QPushButton* pushButton_2 = nullptr;
  QLabel* label_2 = nullptr;
  QLineEdit* lineEdit_2 = nullptr;
  QPushButton* pushButton_3 = nullptr;
  QCheckBox* checkBox1 = nullptr;
  QFrame* frame_2 = nullptr;
  QTreeWidget* treeWidget_3 = nullptr;  // the patch list
  QPushButton* pushButton_4 = nullptr;
  QPushButton* pushButton_5 = nullptr;
  QFrame* frame = nullptr;
  QTreeWidget* treeWidget1 = nullptr;  // the package tree
  QLabel* label_3 = nullptr;           // the status label
  QPushButton* pushButton = nullptr;
  QAction* previewAction = nullptr;  // in the patch list's context menu, Ctrl+P

  // State.
  std::string cn_path;
  std::string mfs_path;
  std::vector<Category> ini_classify;
  std::vector<Rule> ini_un_translate;
  std::vector<std::string> m_tr_cn_path_ls;  // patch folder names of the last listing
  std::unique_ptr<Runthread> thread;         // the current worker
  RunContext H_H_GL;
  std::shared_ptr<ApplyReport> preview_report;  // the preview under way, if any

 private:
  void build_widgets();
  // The Chinese folder field lost focus or took Return.
  void cn_field_finished();
  // Moves the selected patch list item by `step` (-1 up, +1 down).
  void move_selected_patch(int step);
  // Shows `message` in a box titled `title` and the status label, enables all.
  void refuse_run(const std::string& title, const std::string& message);
  // Disables all and runs the window's checks; false after a refusal.
  bool check_form(const std::string& refusal_title);
  // Fills H_H_GL from the form and starts a worker with `task`.
  void start_worker(Runthread::Task task);
  // The summary box of a finished preview and the saving of its report
  // (never into the game folder or a patch folder).
  void finish_preview();

  Dialogs& dialogs_;
  bool rebuilding_ = false;  // a list rebuild is under way
};
