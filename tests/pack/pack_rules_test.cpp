// What the pack reads from the system's programs and how it names things
// for FAT sticks, discs and Windows: tables of input and what comes out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pack/library_list.h"
#include "pack/name_rules.h"
#include "pack/pack_manifest.h"
#include "pack/package_owners.h"
#include "pack/volume_label.h"
#include "pack/windows_programs.h"

namespace {

TEST(PackRulesTest, LibraryListTakesEachLibraryOnceWithItsPathAndPassesOverTheKernelsAndTheHeaders) {
  const std::string listed =
      "/build/bin/menurun:\n"
      "\tlinux-vdso.so.1 (0x00007ffc)\n"
      "\tlibQt6Widgets.so.6 => /lib/x86_64-linux-gnu/libQt6Widgets.so.6 (0x00007f01)\n"
      "\tlibmissing.so.2 => not found\n"
      "\t/lib64/ld-linux-x86-64.so.2 (0x00007f02)\n"
      "/usr/lib/x86_64-linux-gnu/gstreamer-1.0/libgstavi.so:\n"
      "\tlibQt6Widgets.so.6 => /lib/x86_64-linux-gnu/libQt6Widgets.so.6 (0x00007f03)\n"
      "\tlibc.so.6 => /lib/x86_64-linux-gnu/libc.so.6 (0x00007f04)\n";
  const std::vector<ListedLibrary> libraries = ParseLibraryList(listed);
  ASSERT_EQ(libraries.size(), 4u);
  EXPECT_EQ(libraries[0].name, "libQt6Widgets.so.6");
  EXPECT_EQ(libraries[0].path, "/lib/x86_64-linux-gnu/libQt6Widgets.so.6");
  EXPECT_EQ(libraries[1].name, "libmissing.so.2");
  EXPECT_EQ(libraries[1].path, "");
  EXPECT_EQ(libraries[2].name, "ld-linux-x86-64.so.2");
  EXPECT_EQ(libraries[2].path, "/lib64/ld-linux-x86-64.so.2");
  EXPECT_EQ(libraries[3].name, "libc.so.6");
}

TEST(PackRulesTest, PackageOwnersAreNamedWithoutArchitectureOnceEachAndSorted) {
  const std::string answer =
      "libqt6gui6:amd64: /usr/lib/x86_64-linux-gnu/libQt6Gui.so.6.4.2\n"
      "libc6:amd64: /lib/x86_64-linux-gnu/libc.so.6\n"
      "diversion by dash from: /bin/sh\n"
      "fonts-dejavu-core, fonts-dejavu-extra: /usr/share/fonts/truetype/dejavu\n"
      "libc6:amd64: /lib/x86_64-linux-gnu/libm.so.6\n"
      "dpkg-query: no path found matching pattern /build/bin/menurun\n";
  EXPECT_EQ(ParsePackageOwners(answer),
            (std::vector<std::string>{"fonts-dejavu-core", "fonts-dejavu-extra", "libc6", "libqt6gui6"}));
}

TEST(PackRulesTest, NamesAFatStickOrJolietCannotHoldAreWarnedOfOnceEachWithTheirPlace) {
  const std::string longName(65, 'a');
  const std::string longest(64, 'b');
  struct NameCase {
    std::vector<std::string> targets;
    std::vector<std::string> warnings;  // each must be told, and nothing more
  };
  const NameCase cases[] = {
      {{"menu1.bmp", "docs/Read me.txt", "Menü/ü.txt", longest}, {}},
      {{"docs/what?.txt"}, {"\"docs/what?.txt\": a FAT stick or Joliet cannot hold the character \"?\" in a name"}},
      // A folder's fault is told once for the folder, not for its files.
      {{"a:b/one.txt", "a:b/two.txt"}, {"\"a:b\": a FAT stick or Joliet cannot hold the character \":\" in a name"}},
      {{"<x|y>"},
       {"\"<x|y>\": a FAT stick or Joliet cannot hold the character \"<\" in a name",
        "\"<x|y>\": a FAT stick or Joliet cannot hold the character \">\" in a name",
        "\"<x|y>\": a FAT stick or Joliet cannot hold the character \"|\" in a name"}},
      {{"Menu1.BMP", "menu1.bmp", "docs/menu1.bmp"},
       {"\"Menu1.BMP\" and \"menu1.bmp\" differ only in letter case: a FAT stick or Windows keeps only one of them"}},
      {{"Docs/a.txt", "docs/b.txt"},
       {"\"Docs\" and \"docs\" differ only in letter case: a FAT stick or Windows keeps only one of them"}},
      {{"notes."}, {"\"notes.\": Windows drops the dot or blank at the end of the name"}},
      {{"tab\there"}, {"\"tab\\x09here\": a FAT stick or Joliet cannot hold the control character in its name"}},
      {{"caf\xE9.sh"}, {"\"caf\xC3\xA9.sh\": the name is not UTF-8 text, so a FAT stick or Joliet holds other letters"}},
      {{"clips/" + longName},
       {"\"clips/" + longName + "\": the name is longer than the 64 characters Joliet holds, so Windows reads a "
                                "shortened name from the disc"}},
  };
  for (const NameCase& test : cases) {
    EXPECT_EQ(NameWarnings(test.targets), test.warnings) << ::testing::PrintToString(test.targets);
  }
}

TEST(PackRulesTest, VolumeLabelsAreTheTitleInUpperCaseLettersDigitsAndUnderscoresCutTo32) {
  const std::pair<std::string, std::string> cases[] = {
      {"Menurun demo", "MENURUN_DEMO"},
      {"  Summer -- 2024!  ", "SUMMER_2024"},
      {"Menü für Straße", "MENU_FUR_STRASSE"},
      {"Caf\xE9 \xC6sop", "CAFE_AESOP"},  // Windows-1252
      {"A very long title that goes on beyond the limit", "A_VERY_LONG_TITLE_THAT_GOES_ON_B"},
      // No '_' left at the end where the cut falls on one.
      {"Exactly thirty-two letters long, and more", "EXACTLY_THIRTY_TWO_LETTERS_LONG"},
      {"", "MENU"},
      {"???", "MENU"},
      {"日本語", "MENU"},
  };
  for (const auto& [title, label] : cases) {
    EXPECT_EQ(VolumeLabel(title), label) << title;
    EXPECT_LE(VolumeLabel(title).size(), kVolumeLabelLength);
  }
}

TEST(PackRulesTest, TheManifestGivesBackEveryNameItListsAndOnlyAManifestIsOne) {
  const std::vector<std::string> targets = {"menu1.bmp", "docs/new\nline.txt", "back\\slash", "menurun-runtime/bin/menurun"};
  const std::optional<std::vector<std::string>> read = ReadManifest(ManifestText(targets));
  ASSERT_TRUE(read);
  std::vector<std::string> expected = {kManifestFile};
  expected.insert(expected.end(), targets.begin(), targets.end());
  EXPECT_EQ(*read, expected);
  EXPECT_FALSE(ReadManifest("menu1.bmp\nmenu1h.bmp\n"));
  EXPECT_FALSE(ReadManifest(""));
}

TEST(PackRulesTest, AutorunInfOpensTheMenuWithTheTitleAsLabelInAnsiOrUnicode) {
  EXPECT_EQ(AutorunInfText("Summer menu"), "[autorun]\r\nopen=menurun.exe\r\nicon=menurun.exe\r\nlabel=Summer menu\r\n");
  EXPECT_EQ(AutorunInfText(""), "[autorun]\r\nopen=menurun.exe\r\nicon=menurun.exe\r\n");
  EXPECT_EQ(AutorunInfText("a\r\nb"), "[autorun]\r\nopen=menurun.exe\r\nicon=menurun.exe\r\nlabel=ab\r\n");
  const std::string unicode = AutorunInfText("Menü");
  ASSERT_GE(unicode.size(), 4u);
  EXPECT_EQ(unicode.substr(0, 2), "\xFF\xFE");
  // "label=Menü\r\n" as UTF-16LE at its end.
  const std::string label("l\0a\0b\0e\0l\0=\0M\0e\0n\0\xFC\0\r\0\n\0", 24);
  EXPECT_EQ(unicode.substr(unicode.size() - label.size()), label);
}

}  // namespace
