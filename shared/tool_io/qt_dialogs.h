// Dialogs as Qt message boxes and pickers.
//
// A hidden top-level window owns every box and picker. Each opens centred on
// the screen that holds the mouse pointer and in front of other windows, so
// that it does not hide behind the console. Needs a QApplication for as long
// as the object lives.
#pragma once

#include <memory>
#include <string>

#include "console/console.h"
#include "dialogs.h"

class QWidget;

class QtDialogs : public Dialogs {
 public:
  // `console` is flushed before each dialog, so that the console shows
  // everything printed so far while the user looks at the dialog.
  explicit QtDialogs(Console& console);
  ~QtDialogs() override;
  QtDialogs(const QtDialogs&) = delete;
  QtDialogs& operator=(const QtDialogs&) = delete;

  void information(const std::string& title, const std::string& text) override;
  void warning(const std::string& title, const std::string& text) override;
  void error(const std::string& title, const std::string& text) override;
  bool question(const std::string& title, const std::string& text) override;
  std::string folder() override;
  std::string open_file(const std::string& proposed_name, const std::string& filter) override;
  std::string save_file(const std::string& proposed_name, const std::string& filter) override;

 private:
  // A message box with a QMessageBox::Icon and QMessageBox::StandardButtons;
  // returns the button clicked.
  int box(int icon, const std::string& title, const std::string& text, int buttons);

  Console& console_;
  std::unique_ptr<QWidget> window_;  // hidden parent of every dialog
};
