/*
 * Shows Qt's modal message boxes and file pickers behind the Dialogs interface. Each call blocks
 * until the user closes the box. Text goes into Qt through qs, and a picker's result comes back
 * through picked_path; Qt hands that a null string when the user cancels.
 */
#include "window_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

#include "tool_io/qt_text.h"

void WindowDialogs::information(const std::string& title, const std::string& text) {
  QMessageBox::information(nullptr, qs(title), qs(text), QMessageBox::Ok);
}

void WindowDialogs::warning(const std::string& title, const std::string& text) {
  QMessageBox::warning(nullptr, qs(title), qs(text), QMessageBox::Yes);
}

void WindowDialogs::error(const std::string& title, const std::string& text) {
  QMessageBox::critical(nullptr, qs(title), qs(text), QMessageBox::Ok);
}

bool WindowDialogs::question(const std::string& title, const std::string& text) {
  // No is the default button and the answer of Escape and of closing the box.
  const auto answer =
      QMessageBox::warning(nullptr, qs(title), qs(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  return answer == QMessageBox::Yes;
}

std::string WindowDialogs::folder() { return picked_path(QFileDialog::getExistingDirectory(nullptr)); }

// Qt takes the proposed name as its starting directory argument; a file name there is preselected.
// The empty QString before it is the caption.
std::string WindowDialogs::open_file(const std::string& proposed_name, const std::string& filter) {
  return picked_path(QFileDialog::getOpenFileName(nullptr, QString(), qs(proposed_name), qs(filter)));
}

std::string WindowDialogs::save_file(const std::string& proposed_name, const std::string& filter) {
  return picked_path(QFileDialog::getSaveFileName(nullptr, QString(), qs(proposed_name), qs(filter)));
}
