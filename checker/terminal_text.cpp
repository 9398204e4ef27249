#include "checker/terminal_text.h"

#include <cstdint>
#include <cstdio>

#include "base/utf8_text.h"
#include "base/windows_1252.h"

std::string TerminalText(std::string_view bytes) {
  const std::string utf8 = IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned byte = static_cast<std::uint8_t>(utf8[i]);
    const unsigned next = i + 1 < utf8.size() ? static_cast<std::uint8_t>(utf8[i + 1]) : 0u;
    char escape[8];
    if (byte < 0x20 || byte == 0x7f) {
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {  // U+0080..U+009F
      std::snprintf(escape, sizeof escape, "\\u%04x", next);
      out += escape;
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}
