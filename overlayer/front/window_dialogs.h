// The dialogs of the patch applier window: Qt message boxes and pickers
// without a parent. Warnings and the yes/no question are warning boxes; the
// question's default and Escape button is No.
#pragma once

#include <string>

#include "tool_io/dialogs.h"

class WindowDialogs : public Dialogs {
 public:
  void information(const std::string& title, const std::string& text) override;
  // A warning box with a single Yes button.
  void warning(const std::string& title, const std::string& text) override;
  void error(const std::string& title, const std::string& text) override;
  // A warning box with Yes and No; true only for Yes.
  bool question(const std::string& title, const std::string& text) override;
  std::string folder() override;
  std::string open_file(const std::string& proposed_name, const std::string& filter) override;
  std::string save_file(const std::string& proposed_name, const std::string& filter) override;
};
