#include "qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

#include "qt_text.h"
#include <QWidget>

QtDialogs::QtDialogs(Console& console) : console_(console), window_(new QWidget) {}

QtDialogs::~QtDialogs() = default;

void QtDialogs::information(const std::string& title, const std::string& text) {
  console_.flush();
  QMessageBox::information(window_.get(), qs(title), qs(text), QMessageBox::Ok);
}

void QtDialogs::warning(const std::string& title, const std::string& text) {
  console_.flush();
  QMessageBox::warning(window_.get(), qs(title), qs(text), QMessageBox::Ok);
}

void QtDialogs::error(const std::string& title, const std::string& text) {
  console_.flush();
  QMessageBox::critical(window_.get(), qs(title), qs(text), QMessageBox::Ok);
}

bool QtDialogs::question(const std::string& title, const std::string& text) {
  console_.flush();
  // Escape or closing the box gives No, the box's reject button.
  const auto answer = QMessageBox::question(window_.get(), qs(title), qs(text),
                                            QMessageBox::Yes | QMessageBox::No);
  return answer == QMessageBox::Yes;
}

std::string QtDialogs::folder() {
  console_.flush();
  return picked_path(QFileDialog::getExistingDirectory(window_.get()));
}

std::string QtDialogs::open_file(const std::string& proposed_name, const std::string& filter) {
  console_.flush();
  return picked_path(
      QFileDialog::getOpenFileName(window_.get(), QString(), qs(proposed_name), qs(filter)));
}
