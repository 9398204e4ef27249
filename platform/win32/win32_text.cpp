#include "platform/win32/win32_text.h"

#include "base/utf16_text.h"

std::wstring WideText(std::string_view text) {
  const std::string units = Utf8ToUtf16Le(text);
  std::wstring wide;
  wide.reserve(units.size() / 2);
  for (std::size_t index = 0; index + 1 < units.size(); index += 2) {
    const auto low = static_cast<unsigned char>(units[index]);
    const auto high = static_cast<unsigned char>(units[index + 1]);
    wide.push_back(static_cast<wchar_t>(low | (high << 8)));
  }
  return wide;
}

std::string ByteText(std::wstring_view text) {
  std::string units;
  units.reserve(text.size() * 2);
  for (const wchar_t unit : text) {
    units.push_back(static_cast<char>(unit & 0xFF));
    units.push_back(static_cast<char>((unit >> 8) & 0xFF));
  }
  return Utf16LeToUtf8(units);
}
