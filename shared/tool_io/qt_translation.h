// Qt's own texts in Simplified Chinese.
//
// The buttons, pickers and context menus that Qt draws itself (是/否, 确定,
// 取消, the folder and file pickers) speak English unless Qt's translation
// "qtbase_zh_CN.qm" is installed on the application. The programs look for it
// first in a folder "translations" beside the program (where a Windows build
// ships it), then in Qt's own translations folder. When it is in neither,
// the programs run in English without a word about it.
#pragma once

#include <string>
#include <vector>

class QTranslator;

// The folders searched, in order: "translations" beside the running program,
// then Qt's translations folder. Needs an application object.
std::vector<std::string> qt_translation_folders();

// Loads Qt's Simplified Chinese translation from the first of `folders` that
// holds it and installs it on the application, which owns it. Returns the
// installed translator, or nullptr when no folder holds a readable one.
// Needs an application object.
QTranslator* install_qt_translation(const std::vector<std::string>& folders);
