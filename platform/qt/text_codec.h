#pragma once
#include <QString>
#include <string>
#include <string_view>

#include "base/utf8_text.h"

// Texts of the programs are byte strings written for a Windows code page.
// Every text that crosses into Qt goes through DecodeText: valid UTF-8 is
// shown as UTF-8, anything else as Windows-1252, so an old caption with a
// Latin-1 accent or a euro sign still reads right. Texts read back from Qt
// come out as UTF-8.


// Windows-1252 to Unicode. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// number, as the platform's own conversion does.
QString DecodeWindows1252(std::string_view bytes);

QString DecodeText(std::string_view bytes);
std::string EncodeText(const QString& text);
