// Conversions between the toolkit's UTF-8 texts and Qt's, shared by the
// dialogs of the console tools and of the window program.
#pragma once

#include <QDir>
#include <QString>
#include <string>

// A UTF-8 text as a QString.
inline QString qs(const std::string& s) { return QString::fromStdString(s); }

// A picker's result with "/" separators, "" when cancelled.
inline std::string picked_path(const QString& path) {
  if (path.isEmpty()) return std::string();
  return QDir::fromNativeSeparators(path).toStdString();
}
