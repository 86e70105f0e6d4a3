// overlayer: the patch applier window.
//
//   overlayer                       the window
//   overlayer --check-config [FILE] checks the filter configuration (FILE, or
//                                   the one beside the program), no window
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <string>
#include <string_view>

#include "check_config.h"
#include "filter_config.h"
#include "platform.h"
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
  write_to(stderr, "usage: overlayer --check-config [FILE]\n");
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

int window_mode(int argc, char** argv) {
  write_to(stdout,
           "overlayer: 汉化补丁覆盖工具\n"
           "------------\n"
           "本程序功能如下:\n"
           "多个汉化补丁按顺序汉化游戏文件\n"
           "左边框，选择汉化补丁的顺序，下覆盖上\n"
           "右边框，选择不汉化部分\n"
           "汉化时，检测游戏语言文件，若存在词，则汉化该词\n"
           "------------\n");
  QApplication app(argc, argv);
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
  // Any other arguments are the window system's (QApplication takes them).
  return window_mode(argc, argv);
}
