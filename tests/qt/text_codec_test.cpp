#include "platform/qt/text_codec.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string expected;
};

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, ShowsUtf8AsUtf8AndEverythingElseAsWindows1252) {
  const DecodeCase& testCase = GetParam();
  EXPECT_EQ(DecodeText(testCase.bytes), QString::fromStdU16String(testCase.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeTextTest,
    ::testing::Values(
        DecodeCase{"Ascii", "Menurun Wizard", u"Menurun Wizard"},
        DecodeCase{"Empty", "", u""},
        DecodeCase{"Utf8Accent", "caf\xC3\xA9", u"caf\u00E9"},
        DecodeCase{"Utf8Euro", "\xE2\x82\xAC 5", u"\u20AC 5"},
        DecodeCase{"Utf8FourBytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        DecodeCase{"EuroByte", "\x80", u"\u20AC"},
        DecodeCase{"Latin1Accent", "caf\xE9", u"caf\u00E9"},
        DecodeCase{"QuotesAndDashes", "\x93quoted\x94 \x96 \x85", u"\u201Cquoted\u201D \u2013 \u2026"},
        DecodeCase{"UndefinedBytesAsControls", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        DecodeCase{"HighLatin1", "\xA0\xFF", u"\u00A0\u00FF"},
        // Almost UTF-8, but not: each is shown byte by byte.
        DecodeCase{"TruncatedSequence", "ab\xC3", u"ab\u00C3"},
        DecodeCase{"BadContinuation", "\xC3\x28", u"\u00C3("},
        DecodeCase{"OverlongSlash", "\xC0\xAF", u"\u00C0\u00AF"},
        DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC"},
        DecodeCase{"MixedValidAndInvalid", "\xC3\xA9\xE9", u"\u00C3\u00A9\u00E9"}),
    CaseName());

TEST(TextCodecTest, EmbeddedNulIsKept) {
  const std::string bytes("a\0b", 3);
  EXPECT_EQ(DecodeText(bytes).size(), 3);
}

TEST(TextCodecTest, TextsReadBackAreUtf8) {
  EXPECT_EQ(EncodeText(QString::fromStdU16String(u"\u20AC caf\u00E9")), "\xE2\x82\xAC caf\xC3\xA9");
  // A Windows-1252 caption comes back as the UTF-8 of what was shown.
  EXPECT_EQ(EncodeText(DecodeText("\x80")), "\xE2\x82\xAC");
}

TEST(TextCodecTest, ValidityFollowsTheEncodingRules) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("\xED\x9F\xBF"));       // U+D7FF, just below the surrogates
  EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));   // U+10FFFF, the last code point
  EXPECT_FALSE(IsValidUtf8("\xE0\x9F\xBF"));      // overlong three-byte form
  EXPECT_FALSE(IsValidUtf8("\xF8\x88\x80\x80\x80"));  // five-byte lead
  EXPECT_FALSE(IsValidUtf8("\xBF"));              // lone continuation byte
}

}  // namespace
