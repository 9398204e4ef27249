#include "platform/qt/text_codec.h"

#include "base/utf8_text.h"
#include "base/windows_1252.h"

QString DecodeWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char character : bytes) {
    // Every code point of the code page lies in the basic plane.
    text.append(QChar(static_cast<char16_t>(Windows1252CodePoint(static_cast<unsigned char>(character)))));
  }
  return text;
}

QString DecodeText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return DecodeWindows1252(bytes);
}

std::string EncodeText(const QString& text) { return text.toStdString(); }
