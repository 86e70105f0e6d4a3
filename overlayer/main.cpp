// overlayer: the patch applier window.
//
//   overlayer                       the window
//   overlayer --check-config [FILE] checks the filter configuration (FILE, or
//                                   the one beside the program), no window
//   overlayer --apply ...           a run without window or display
//                                   (headless_apply.h)
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "check_config.h"
#include "console.h"
#include "filter_config.h"
#include "headless_apply.h"
#include "platform.h"
#include "qt_translation.h"
#include "ui_form.h"
#include "window_dialogs.h"

namespace {

void write_to(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

// The folder of the running program, "/" separators. Needs an application object.
std::string program_dir() { return QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()).toStdString(); }

int usage() {
  write_to(stderr, std::string("usage: overlayer --check-config [FILE]\n") + kApplyUsage);
  return 2;
}

int check_config_mode(int argc, char** argv) {
  if (argc > 3) return usage();
  std::string path;
  if (argc == 3) {
    path = argv[2];
  } else {
    // An application object without a window system, for the program's folder.
    QCoreApplication app(argc, argv);
    path = filter_config_path(program_dir());
  }
  std::string out;
  std::string err;
  const int status = check_config(path, out, err);
  write_to(stdout, out + "\n");
  write_to(stderr, err);
  return status;
}

int apply_mode(int argc, char** argv) {
  // An application object without a window system, for the program's folder.
  QCoreApplication app(argc, argv);
  Console console(stdout, platform::is_terminal(1));
  return headless_apply(std::vector<std::string>(argv + 2, argv + argc), program_dir(), console, stderr);
}

int window_mode(int argc, char** argv) {
  write_to(stdout, kStartLines);
  QApplication app(argc, argv);
  install_qt_translation(qt_translation_folders());
  WindowDialogs dialogs;
  Ui_Form window(filter_config_path(program_dir()), dialogs);
  window.show();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  platform::use_utf8_console();
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--check-config") return check_config_mode(argc, argv);
  if (mode == "--apply") return apply_mode(argc, argv);
  // Any other arguments are the window system's (QApplication takes them).
  return window_mode(argc, argv);
}
