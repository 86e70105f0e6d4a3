// The dialogs through which the console tools talk to the user.
//
// Two backends: Qt message boxes and pickers owned by a hidden top-level
// window (qt_dialogs.h), and a scripted backend that takes its answers from a
// file and logs every dialog on standard error (scripted_dialogs.h). Tools
// receive a `Dialogs&` and never know which one they talk to.
#pragma once

#include <string>

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // One-button boxes.
  virtual void information(const std::string& title, const std::string& text) = 0;
  virtual void warning(const std::string& title, const std::string& text) = 0;
  virtual void error(const std::string& title, const std::string& text) = 0;

  // Yes/No question. True for Yes.
  virtual bool question(const std::string& title, const std::string& text) = 0;

  // Folder picker without title or start folder of its own. Returns the
  // chosen folder with "/" separators, or "" when cancelled.
  virtual std::string folder() = 0;

  // File-open picker proposing `proposed_name`, offering the one file type
  // `filter` (e.g. "密匙配置文件 (*.ini)"). Returns the chosen path with "/"
  // separators, or "" when cancelled.
  virtual std::string open_file(const std::string& proposed_name, const std::string& filter) = 0;

  // File-save picker proposing `proposed_name`, offering the one file type
  // `filter`; the file need not exist. Returns the chosen path with "/"
  // separators, or "" when cancelled.
  virtual std::string save_file(const std::string& proposed_name, const std::string& filter) = 0;
};

// Thrown by the scripted backend when the answers ran out or a line does not
// fit its dialog. Not a std::exception, so that no "catch any failure" of the
// file operations swallows it; the program's main turns it into status 2.
struct ScriptEnded {
  std::string message;
};
