// Length limits count characters as the user sees them.
#include <gtest/gtest.h>

#include "base/utf8_text.h"

namespace {

TEST(TextLengthTest, CountsCodePointsOfUtf8AndBytesOfAnythingElse) {
  struct Case {
    const char* text;
    std::size_t length;
  };
  const Case cases[] = {
      {"", 0},
      {"Menurun demo", 12},
      {"caf\xC3\xA9", 4},                 // two-byte sequence
      {"\xE2\x82\xAC 5", 3},              // three bytes
      {"\xF0\x9F\x8E\xB5", 1},            // four bytes
      {"caf\xE9", 4},                     // Windows-1252 é: one byte each
      {"\xC3\xA9\xE9", 3},                // mixed: not UTF-8, so bytes
      {"\xC3", 1},                        // cut-off sequence
      {"\xC0\xAF", 2},                    // overlong form is not UTF-8
      {"\xED\xA0\x80", 3},                // surrogate is not UTF-8
      {"\xF4\x90\x80\x80", 4},            // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(TextLength(c.text), c.length) << c.text;
}

}  // namespace
