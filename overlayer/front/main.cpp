// overlayer: the patch applier window.
//
//   overlayer                       the window
//   overlayer --check-config [FILE] checks the filter configuration (FILE, or
//                                   the one beside the program), no window
//   overlayer --apply ...           a run without window or display
//                                   (headless_apply.h)
//
// Nothing thrown ends the program: in every mode it is reported (run_guard.h),
// with an error box too when there is a window, and the status is 1. A closed
// output pipe does not end it either (SIGPIPE is ignored).
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "overlayer/config/check_config.h"
#include "console/console.h"
#include "overlayer/config/filter_config.h"
#include "headless_apply.h"
#include "overlayer_text.h"
#include "platform/platform.h"
#include "tool_io/qt_translation.h"
#include "tool_io/run_guard.h"
#include "ui_form.h"
#include "window_dialogs.h"

namespace {

// The folder of the running program, "/" separators. Needs an application object.
std::string program_dir() { return QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()).toStdString(); }

int usage() {
  write_to(stderr, std::string("usage: overlayer --check-config [FILE]\n") + kApplyUsage);
  return 2;
}

int check_config_mode(int argc, char** argv, const std::vector<std::string>& args) {
  if (args.size() > 3) return usage();
  std::string path;
  if (args.size() == 3) {
    path = args[2];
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

int apply_mode(int argc, char** argv, const std::vector<std::string>& args, Console& console) {
  // An application object without a window system, for the program's folder.
  QCoreApplication app(argc, argv);
  return headless_apply(std::vector<std::string>(args.begin() + 2, args.end()), program_dir(), console, stderr);
}

// The window's application: what an event handler (a slot of the window)
// throws is reported with an error box, and the program ends with status 1.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv, Console& console, Dialogs& dialogs)
      : QApplication(argc, argv), console_(console), dialogs_(dialogs) {}

  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    const int status = run_guarded(
        [&] {
          handled = QApplication::notify(receiver, event);
          return 0;
        },
        console_, &dialogs_);
    if (status != 0) QCoreApplication::exit(status);
    return handled;
  }

 private:
  Console& console_;
  Dialogs& dialogs_;
};

int window_mode(int argc, char** argv, Console& console) {
  write_to(stdout, kStartLines);
  WindowDialogs dialogs;
  GuardedApplication app(argc, argv, console, dialogs);
  install_qt_translation(qt_translation_folders());
  return run_guarded(
      [&] {
        Ui_Form window(filter_config_path(program_dir()), dialogs);
        window.show();
        return app.exec();
      },
      console, &dialogs);
}

}  // namespace

int main(int argc, char** argv) {
  platform::ignore_broken_pipe();
  platform::use_utf8_console();
  Console console(stdout, platform::is_terminal(1));
  // Paths among the arguments arrive whole also on Windows; Qt takes its own
  // window-system arguments from argv.
  const std::vector<std::string> args = platform::utf8_arguments(argc, argv);
  const std::string mode = args.size() > 1 ? args[1] : "";
  return run_guarded(
      [&] {
        if (mode == "--check-config") return check_config_mode(argc, argv, args);
        if (mode == "--apply") return apply_mode(argc, argv, args, console);
        // Any other arguments are the window system's (QApplication takes them).
        return window_mode(argc, argv, console);
      },
      console, nullptr);
}
