// A settings file saved as "Unicode" on Windows (UTF-16LE after the mark
// FF FE) is read as its characters and written back in UTF-16LE, mark
// first, every byte of what did not change as it was. Other marks get no
// special reading.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/project_settings.h"
#include "base/utf16_text.h"
#include "tests/unit/settings_test_support.h"

namespace {

// The bytes Windows writes for the text: each UTF-16 code unit low byte first.
std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

class SettingsUtf16 : public testing::Test {
 protected:
  TempFolder folder{"settings_utf16"};
  std::string path = folder.File("menurun.ini");
};

TEST_F(SettingsUtf16, IsReadAsItsCharactersAndWrittenBackInUtf16) {
  // U+1D11E (a clef) needs a surrogate pair.
  WriteBytes(path, Utf16LeBytes(u"\uFEFF[General]\r\nTitle=Caf\u00e9 \u2615 \U0001D11E\r\n"
                                u"; kept as it is\r\n[Rectangles1]\r\n1=10,20,110,60\r\n"));
  ProjectSettings settings(path);
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "Caf\xc3\xa9 \xe2\x98\x95 \xf0\x9d\x84\x9e");
  EXPECT_EQ(settings.ReadSetting("Rectangles1", "1"), "10,20,110,60");

  EXPECT_TRUE(settings.WriteSetting("General", "Title", "Men\xc3\xbc"));
  EXPECT_TRUE(settings.WriteSetting("Rectangles1", "2", "5,6,7,8"));
  EXPECT_TRUE(settings.WriteSetting("Sounds", "1", "chimes.wav"));
  EXPECT_EQ(ReadBytes(path).value_or("<missing>"),
            Utf16LeBytes(u"\uFEFF[General]\r\nTitle=Men\u00fc\r\n; kept as it is\r\n"
                         u"[Rectangles1]\r\n1=10,20,110,60\r\n2=5,6,7,8\r\n[Sounds]\r\n1=chimes.wav\r\n"));
  EXPECT_EQ(ProjectSettings(path).ReadSetting("General", "Title"), "Men\xc3\xbc");
}

TEST_F(SettingsUtf16, WhatNoTextCanHoldSurvivesAWrite) {
  // A surrogate without its partner and a last odd byte: neither is a
  // character, and neither may be lost or changed by a write elsewhere.
  const std::string start = Utf16LeBytes(u"\uFEFF[A]\r\nnote=\xD800!\r\nx=1\r\n") + "\x07";
  WriteBytes(path, start);
  ProjectSettings settings(path);
  EXPECT_TRUE(settings.WriteSetting("A", "x", "2"));
  EXPECT_EQ(ReadBytes(path).value_or("<missing>"), Utf16LeBytes(u"\uFEFF[A]\r\nnote=\xD800!\r\nx=2\r\n") + "\x07");
}

TEST_F(SettingsUtf16, TextThatIsNoUtf8IsWrittenAsWindows1252) {
  WriteBytes(path, Utf16LeBytes(u"\uFEFF[A]\r\n"));
  ProjectSettings settings(path);
  EXPECT_TRUE(settings.WriteSetting("A", "x", "caf\xe9 \x80"));
  EXPECT_EQ(ReadBytes(path).value_or("<missing>"), Utf16LeBytes(u"\uFEFF[A]\r\nx=caf\u00e9 \u20ac\r\n"));
}

TEST_F(SettingsUtf16, ASnapshotPutBackKeepsTheFormAndItsText) {
  const std::string start = Utf16LeBytes(u"\uFEFF[General]\r\nTitle=Caf\u00e9\r\n");
  WriteBytes(path, start);
  ProjectSettings settings(path);
  const std::optional<ProjectSettings::Snapshot> snapshot = settings.TakeSnapshot();
  ASSERT_TRUE(snapshot.has_value());
  ASSERT_TRUE(settings.WriteSetting("General", "Title", "other"));
  ASSERT_TRUE(settings.RestoreSnapshot(*snapshot));
  EXPECT_EQ(ReadBytes(path).value_or("<missing>"), start);
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "Caf\xc3\xa9");
  ASSERT_TRUE(settings.WriteSetting("General", "Title", "x"));
  EXPECT_EQ(ReadBytes(path).value_or("<missing>"), Utf16LeBytes(u"\uFEFF[General]\r\nTitle=x\r\n"));
}

TEST_F(SettingsUtf16, OtherMarksAreReadAsBytes) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      // The mark belongs to the first line, which is then no header.
      {"UTF-8", "\xEF\xBB\xBF[General]\r\nTitle=first\r\n[Second]\r\n1=found\r\n"},
      {"UTF-16BE", "\xFE\xFF[General]\r\nTitle=first\r\n[Second]\r\n1=found\r\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    WriteBytes(path, test.bytes);
    ProjectSettings settings(path);
    EXPECT_EQ(settings.ReadSetting("General", "Title", "missing"), "missing");
    EXPECT_EQ(settings.ReadSetting("Second", "1"), "found");
    EXPECT_TRUE(settings.WriteSetting("Second", "1", "again"));
    EXPECT_EQ(ReadBytes(path).value_or(""), test.bytes.substr(0, test.bytes.size() - 7) + "again\r\n");
  }
}

TEST(Utf16Text, RoundTripsEveryKindOfCodeUnit) {
  const std::u16string units = u"a\u00e9\u0800\uFFFF\U0010FFFF\xDC00\xD800z\xDBFF";
  const std::string bytes = Utf16LeBytes(units);
  EXPECT_EQ(Utf8ToUtf16Le(Utf16LeToUtf8(bytes)), bytes);
  EXPECT_EQ(Utf16LeToUtf8(Utf16LeBytes(u"a\u00e9\U0010FFFF")), "a\xc3\xa9\xf4\x8f\xbf\xbf");
}

}  // namespace
