#include "checker/json_text.h"

#include <cstdint>
#include <cstdio>

#include "base/utf8_text.h"
#include "base/windows_1252.h"

namespace {

// Only the characters JSON does not allow raw are escaped.
void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (static_cast<std::uint8_t>(c) < 0x20) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
    out += escape;
  } else {
    out += c;
  }
}

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string out = "\"";
  const bool utf8 = IsValidUtf8(bytes);
  // Windows-1252 turns only bytes from 0x80 up into other bytes, and those
  // never need escaping.
  const std::string text = utf8 ? std::string(bytes) : Windows1252ToUtf8(bytes);
  for (const char c : text) AppendEscaped(out, c);
  return out + "\"";
}
