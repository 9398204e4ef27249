#include "platform/win32/core/wide_path.h"

#include "base/utf16_text.h"
#include "base/windows_1252.h"

namespace {

std::wstring WideFromUtf16Le(std::string_view units) {
  std::wstring wide;
  wide.reserve(units.size() / 2);
  for (std::size_t index = 0; index + 1 < units.size(); index += 2) {
    const auto low = static_cast<unsigned char>(units[index]);
    const auto high = static_cast<unsigned char>(units[index + 1]);
    wide.push_back(static_cast<wchar_t>(low | (high << 8)));
  }
  return wide;
}

}  // namespace

std::wstring WidePath(std::string_view name) {
  const std::string units = Utf8ToUtf16Le(name);
  // Utf8ToUtf16Le reads every byte outside a UTF-8 sequence as Windows-1252;
  // a name is read one way throughout. It is all UTF-8 sequences exactly
  // when the units give the same bytes back.
  if (Utf16LeToUtf8(units) == name) return WideFromUtf16Le(units);
  return WideFromUtf16Le(Utf8ToUtf16Le(Windows1252ToUtf8(name)));
}

std::string Utf8FromWide(std::wstring_view text) {
  std::string units;
  units.reserve(text.size() * 2);
  for (const wchar_t unit : text) {
    units.push_back(static_cast<char>(unit & 0xFF));
    units.push_back(static_cast<char>((unit >> 8) & 0xFF));
  }
  return Utf16LeToUtf8(units);
}
