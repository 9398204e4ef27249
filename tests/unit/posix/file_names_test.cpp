// Names a Windows author stored, found on Linux: in Windows-1252 they find
// the copy named in UTF-8 (a file named with the very bytes still comes
// first), and a folder the system names may hold a backslash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/file_names.h"
#include "common/current_folder.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class FileNamesTest : public testing::Test {
 protected:
  void SetUp() override { std::ofstream(folder / "MENU2H.BMP") << "x"; }

  TempFolder folder{"file-names"};
};

// A name a Windows author stored in Windows-1252 finds the file a copy to
// Linux named in UTF-8; a file named with the very bytes still comes first.
TEST_F(FileNamesTest, StoredNamesAlsoReadAsWindows1252) {
  fs::create_directories(folder / "sons");
  std::ofstream(folder / "caf\xC3\xA9.sh") << "x";
  std::ofstream(folder / "sons" / "\xE2\x82\xAC.wav") << "x";  // the euro sign
  std::ofstream(folder / "na\xEFve.txt") << "x";                 // Latin-1 bytes in the name itself
  std::ofstream(folder / "na\xC3\xAFve.txt") << "x";
  CurrentFolder inside(folder.path());
  ASSERT_TRUE(inside.entered());
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"caf\xE9.sh", "caf\xC3\xA9.sh"},
      {"CAF\xE9.SH", "caf\xC3\xA9.sh"},  // letter case as for every name
      {"caf\xC3\xA9.sh", "caf\xC3\xA9.sh"},
      {"SONS\\\x80.wav", "sons/\xE2\x82\xAC.wav"},
      {"na\xEFve.txt", "na\xEFve.txt"},
      {"gone\\caf\xE9.sh", "gone/caf\xE9.sh"},  // nothing found: the name as stored, normalized
      {"caf\xC3.sh", "caf\xC3.sh"},               // \xC3 read as Windows-1252 is "cafÃ.sh": no such file either
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveStoredName(c.name), c.expected) << c.name;
}

// Linux lets a folder's own name hold a backslash: the folder the system
// names is one folder, and only the stored name inside it is split there.
TEST_F(FileNamesTest, AFolderTheSystemNamedIsNeverSplitAtABackslash) {
  const fs::path stick = folder / "Men\\u on a stick";
  fs::create_directories(stick / "Media");
  std::ofstream(stick / "MENURUN.INI") << "x";
  std::ofstream(stick / "menu1.bmp") << "x";
  std::ofstream(stick / "Media" / "Clip.AVI") << "x";
  const std::string inside = stick.string();
  // A path from a file dialog is found under its own bytes.
  EXPECT_EQ(ResolveFileName(inside + "/menu1.bmp"), inside + "/menu1.bmp");
  // A decoy where the split would lead.
  fs::create_directories(folder / "Men" / "u on a stick");
  std::ofstream(folder / "Men" / "u on a stick" / "menu1.bmp") << "x";
  struct Case {
    std::string folder;
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {inside + "/", "menurun.ini", inside + "/MENURUN.INI"},
      {inside, "menu1.bmp", inside + "/menu1.bmp"},
      {inside + "/", "media\\clip.avi", inside + "/Media/Clip.AVI"},
      {inside + "/", "missing\\menu9.bmp", inside + "/missing/menu9.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveFileNameIn(c.folder, c.name), c.expected) << c.name;

  CurrentFolder within(folder.path());
  ASSERT_TRUE(within.entered());
  EXPECT_EQ(ResolveFileNameIn("", "menu2h.bmp"), "MENU2H.BMP");  // no folder: the current one
}

}  // namespace
