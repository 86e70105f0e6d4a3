#include "qt_translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include "qt_text.h"

namespace {

// qtbase_zh_CN.qm is the file of Debian's qttranslations5-l10n and of Qt's
// installers; windeployqt merges Qt's catalogues into qt_zh_CN.qm instead.
const char* const kFileNames[] = {"qtbase_zh_CN.qm", "qt_zh_CN.qm"};

}  // namespace

std::vector<std::string> qt_translation_folders() {
  return {picked_path(QCoreApplication::applicationDirPath()) + "/translations",
          picked_path(QLibraryInfo::location(QLibraryInfo::TranslationsPath))};
}

QTranslator* install_qt_translation(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    for (const char* name : kFileNames) {
      // Only the exact file: QTranslator would otherwise fall back to a less
      // specific language file of the same folder.
      const QString path = qs(folder + "/" + name);
      if (!QFileInfo(path).isFile()) continue;
      auto* translator = new QTranslator(QCoreApplication::instance());
      if (translator->load(path) && QCoreApplication::installTranslator(translator)) {
        return translator;
      }
      delete translator;
    }
  }
  return nullptr;
}
