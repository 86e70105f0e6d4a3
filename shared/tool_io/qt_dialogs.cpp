#include "qt_dialogs.h"

#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "qt_text.h"

namespace {

// Qt centres a box or picker on its owner; the hidden owner is laid over the
// free area of the screen that holds the mouse pointer, where the user looks.
void place_over_pointer_screen(QWidget& owner) {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) owner.setGeometry(screen->availableGeometry());
}

// Shows `dialog` modal in front of every other window (the console the tool
// was started from included) and returns its result once it is closed.
int exec_in_front(QDialog& dialog) {
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.raise();
    dialog.activateWindow();
  });
  return dialog.exec();
}

// The first selected path of a closed picker, "" when it was cancelled.
std::string picked(QFileDialog& picker) {
  if (exec_in_front(picker) != QDialog::Accepted) return std::string();
  return picked_path(picker.selectedFiles().value(0));
}

}  // namespace

QtDialogs::QtDialogs(Console& console) : console_(console), window_(new QWidget) {}

QtDialogs::~QtDialogs() = default;

int QtDialogs::box(int icon, const std::string& title, const std::string& text, int buttons) {
  console_.flush();
  place_over_pointer_screen(*window_);
  QMessageBox box(static_cast<QMessageBox::Icon>(icon), qs(title), qs(text),
                  static_cast<QMessageBox::StandardButtons>(buttons), window_.get());
  return exec_in_front(box);
}

void QtDialogs::information(const std::string& title, const std::string& text) {
  box(QMessageBox::Information, title, text, QMessageBox::Ok);
}

void QtDialogs::warning(const std::string& title, const std::string& text) {
  box(QMessageBox::Warning, title, text, QMessageBox::Ok);
}

void QtDialogs::error(const std::string& title, const std::string& text) {
  box(QMessageBox::Critical, title, text, QMessageBox::Ok);
}

bool QtDialogs::question(const std::string& title, const std::string& text) {
  // Escape or closing the box gives No, the box's reject button.
  return box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::string QtDialogs::folder() {
  console_.flush();
  place_over_pointer_screen(*window_);
  QFileDialog picker(window_.get());
  picker.setFileMode(QFileDialog::Directory);
  picker.setOption(QFileDialog::ShowDirsOnly);
  return picked(picker);
}

std::string QtDialogs::open_file(const std::string& proposed_name, const std::string& filter) {
  console_.flush();
  place_over_pointer_screen(*window_);
  QFileDialog picker(window_.get(), QString(), qs(proposed_name), qs(filter));
  picker.setFileMode(QFileDialog::ExistingFile);
  return picked(picker);
}

std::string QtDialogs::save_file(const std::string& proposed_name, const std::string& filter) {
  console_.flush();
  place_over_pointer_screen(*window_);
  QFileDialog picker(window_.get(), QString(), qs(proposed_name), qs(filter));
  picker.setFileMode(QFileDialog::AnyFile);
  picker.setAcceptMode(QFileDialog::AcceptSave);
  return picked(picker);
}
