// Names reach Windows as UTF-16 by the rule the Linux programs find a
// Windows author's files with: UTF-8 when the whole name is UTF-8, else
// Windows-1252 throughout; what Windows gives back comes back unchanged.
#include "platform/win32/core/wide_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WidePathTest, ANameIsReadOneWayThroughout) {
  const struct {
    std::string name;
    std::wstring wide;
  } cases[] = {
      {"menu1.bmp", L"menu1.bmp"},
      {"caf\xC3\xA9.wav", L"caf\u00E9.wav"},
      {"caf\xE9.wav", L"caf\u00E9.wav"},
      {"\x80 \x9F", L"\u20AC \u0178"},
      // Windows-1252 throughout once one byte is no UTF-8: the two bytes
      // that would be UTF-8 for "é" are "Ã©" here.
      {"\xC3\xA9 \xE9", L"\u00C3\u00A9 \u00E9"},
      // The five bytes the code page leaves open keep their code points.
      {"\x81\x8D", L"\u0081\u008D"},
      {"\xF0\x9F\x8E\xB5.wav", L"\U0001F3B5.wav"},
      // A surrogate without its partner, as Utf8FromWide writes it.
      {"a\xED\xA0\x80", std::wstring(L"a") + wchar_t{0xD800}},
      {"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WidePath(c.name), c.wide);
  }
}

TEST(WidePathTest, WhatWindowsGivesComesBackUnchanged) {
  for (const std::wstring& wide : {std::wstring(L"C:\\Users\\Jos\u00E9\\menurun.ini"), std::wstring(L"\U0001F3B5"),
                                   std::wstring(L"x") + wchar_t{0xDC00} + L"y", std::wstring(1, wchar_t{0xD800})}) {
    EXPECT_EQ(WidePath(Utf8FromWide(wide)), wide);
  }
  EXPECT_EQ(Utf8FromWide(L"caf\u00E9"), "caf\xC3\xA9");
}

}  // namespace
