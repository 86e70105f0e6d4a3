#include "qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "qt_translation.h"
#include "tests/support/test_support.h"

namespace {

using test_support::TempDir;
using test_support::write_text;

const QString kQtTranslations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);

// The text Qt gives the Yes button of a message box with the translators
// installed at the moment.
std::string yes_button_text() {
  QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
  return box.button(QMessageBox::Yes)->text().toStdString();
}

// Removes a translator that a test installed, so that the next test starts in English.
void uninstall(QTranslator* translator) {
  if (translator == nullptr) return;
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

// Copies Qt's translation file `name` into `folder`. False when this system lacks it.
bool copy_translation(const std::string& name, const std::string& folder) {
  return QFile::copy(kQtTranslations + "/" + QString::fromStdString(name), QString::fromStdString(folder + "/" + name));
}

TEST(QtTranslation, FoldersAreBesideTheProgramThenQtsOwn) {
  const std::vector<std::string> folders = qt_translation_folders();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath().toStdString() + "/translations");
  EXPECT_EQ(folders[1], kQtTranslations.toStdString());
}

TEST(QtTranslation, InstalledFromTheFirstFolderThatHoldsIt) {
  ASSERT_EQ(yes_button_text(), "&Yes");
  TempDir empty;
  TempDir beside;
  ASSERT_TRUE(copy_translation("qtbase_zh_CN.qm", beside.path()))
      << "Qt's Chinese translation is missing (Debian: qttranslations5-l10n)";

  QTranslator* translator = install_qt_translation({"", empty.path(), beside.path()});
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->filePath().toStdString(), beside / "qtbase_zh_CN.qm");
  EXPECT_EQ(yes_button_text(), "是(&Y)");
  uninstall(translator);
  EXPECT_EQ(yes_button_text(), "&Yes");
}

TEST(QtTranslation, TheProgramsOwnSearchFindsQtsFolder) {
  QTranslator* translator = install_qt_translation(qt_translation_folders());
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(yes_button_text(), "是(&Y)");
  uninstall(translator);
}

// What windeployqt puts into "translations" beside a Windows program.
TEST(QtTranslation, MergedFileOfADeployedProgramIsTaken) {
  TempDir beside;
  ASSERT_TRUE(copy_translation("qtbase_zh_CN.qm", beside.path()));
  ASSERT_TRUE(QFile::rename(QString::fromStdString(beside / "qtbase_zh_CN.qm"),
                            QString::fromStdString(beside / "qt_zh_CN.qm")));
  QTranslator* translator = install_qt_translation({beside.path()});
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(yes_button_text(), "是(&Y)");
  uninstall(translator);
}

TEST(QtTranslation, MissingOrBrokenFileLeavesQtInEnglish) {
  TempDir empty;
  TempDir broken;
  write_text(broken / "qtbase_zh_CN.qm", "not a translation");
  TempDir other_language;  // no fallback to a less specific or other language file
  ASSERT_TRUE(copy_translation("qtbase_zh_TW.qm", other_language.path()));
  write_text(other_language / "qtbase_zh.qm", "");

  EXPECT_EQ(install_qt_translation({}), nullptr);
  EXPECT_EQ(install_qt_translation({"", empty.path(), empty / "no such folder"}), nullptr);
  EXPECT_EQ(install_qt_translation({broken.path()}), nullptr);
  EXPECT_EQ(install_qt_translation({other_language.path()}), nullptr);
  EXPECT_EQ(yes_button_text(), "&Yes");
}

// What a test saw of the dialog that was open.
struct Seen {
  bool found = false;
  QRect geometry;
  bool on_top = false;
  std::string yes_text;
};

// Calls `answer` on the dialog that opens next, after noting what it looked like.
void when_open(Seen& seen, std::function<void(QDialog&)> answer) {
  QTimer::singleShot(50, [&seen, answer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    seen.found = true;
    seen.geometry = dialog->frameGeometry();
    seen.on_top = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) seen.yes_text = yes->text().toStdString();
    }
    answer(*dialog);
  });
}

// Every box and picker of the console tools opens in front, centred on the
// screen that holds the pointer. They used to open around the middle of their
// hidden owner, near the top-left corner of the screen.
void expect_centred_in_front(const Seen& seen) {
  ASSERT_TRUE(seen.found);
  const QRect screen = QGuiApplication::screenAt(QCursor::pos())->availableGeometry();
  EXPECT_LE((seen.geometry.center() - screen.center()).manhattanLength(), 4)
      << "dialog at " << seen.geometry.x() << "," << seen.geometry.y() << " size " << seen.geometry.width() << "x"
      << seen.geometry.height();
  EXPECT_TRUE(seen.on_top);
}

TEST(QtDialogs, BoxesOpenCentredInFrontAndAnswer) {
  std::string out;
  Console console(&out);
  QtDialogs dialogs(console);
  QCursor::setPos(QGuiApplication::primaryScreen()->availableGeometry().bottomRight() - QPoint(5, 5));

  struct Case {
    const char* name;
    QMessageBox::StandardButton click;  // NoButton: the box is closed
    bool expected;
  };
  for (const Case& k : {Case{"Yes", QMessageBox::Yes, true}, Case{"No", QMessageBox::No, false},
                        Case{"closed", QMessageBox::NoButton, false}}) {
    Seen seen;
    when_open(seen, [&k](QDialog& d) {
      auto& box = static_cast<QMessageBox&>(d);
      if (k.click == QMessageBox::NoButton) {
        box.close();
      } else {
        box.button(k.click)->click();
      }
    });
    EXPECT_EQ(dialogs.question("问题", "是否继续？"), k.expected) << k.name;
    expect_centred_in_front(seen);
  }

  Seen seen;
  when_open(seen, [](QDialog& d) { d.accept(); });
  dialogs.warning("警告", "文本");
  expect_centred_in_front(seen);
}

TEST(QtDialogs, PickersOpenCentredInFrontAndReturnSlashedPaths) {
  std::string out;
  Console console(&out);
  QtDialogs dialogs(console);
  TempDir dir;
  write_text(dir / "密匙.ini", "");

  Seen seen;
  when_open(seen, [](QDialog& d) { d.accept(); });  // the proposed file, as offered
  EXPECT_EQ(dialogs.open_file(dir / "密匙.ini", "密匙配置文件 (*.ini)"), dir / "密匙.ini");
  expect_centred_in_front(seen);

  seen = Seen();
  when_open(seen, [](QDialog& d) { d.reject(); });
  EXPECT_EQ(dialogs.folder(), "");
  expect_centred_in_front(seen);

  seen = Seen();
  when_open(seen, [&dir](QDialog& d) {
    auto& picker = static_cast<QFileDialog&>(d);
    picker.setDirectory(QString::fromStdString(dir.path()));  // nothing selected in it: the folder itself
    static_cast<QDialog&>(picker).accept();
  });
  EXPECT_EQ(dialogs.folder(), dir.path());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
