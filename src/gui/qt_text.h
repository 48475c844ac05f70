// Conversions between the program's Windows-1250 text and Qt's strings.
#pragma once

#include <QString>
#include <string>

#include "platform/text_encoding.h"

namespace lhx::gui {

inline QString ToQt(const std::string& win1250) {
  return QString::fromStdString(platform::Utf8FromWin1250(win1250));
}

inline std::string FromQt(const QString& text) {
  return platform::Win1250FromUtf8(text.toStdString());
}

// A Czech literal of the UTF-8 source as a Qt string.
inline QString Tr(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace lhx::gui
