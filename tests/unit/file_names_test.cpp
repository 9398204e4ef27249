// Names written on Windows, found on a file system that tells letter case
// apart: backslashes separate folders, and a component missing under its
// exact name matches one that differs only in case. Names in Windows-1252
// and folders with a backslash in their names: tests/unit/posix/ and
// tests/unit/win32/.
#include <gtest/gtest.h>

#include <fstream>

#include "base/file_names.h"
#include "common/current_folder.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class FileNamesTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder / "Media" / "Sounds");
    std::ofstream(folder / "Media" / "Sounds" / "Chimes.WAV") << "x";
    std::ofstream(folder / "menu1.bmp") << "x";
    std::ofstream(folder / "MENU2H.BMP") << "x";
  }

  TempFolder folder{"file-names"};
};

TEST_F(FileNamesTest, RelativeNamesResolveFromTheCurrentFolder) {
  CurrentFolder inside(folder.path());
  ASSERT_TRUE(inside.entered());
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"menu1.bmp", "menu1.bmp"},                               // exact name wins
      {"menu2h.bmp", "MENU2H.BMP"},                             // other letter case
      {"media\\sounds\\chimes.wav", "Media/Sounds/Chimes.WAV"},  // backslashes, every folder
      {".\\MEDIA\\Sounds\\CHIMES.wav", "Media/Sounds/Chimes.WAV"},
      {"Media/../menu2H.bmp", "Media/../MENU2H.BMP"},
      {"missing\\file.wav", "missing/file.wav"},  // nothing matches: normalized, so opening fails
      {"media\\missing.wav", "media/missing.wav"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveFileName(c.name), c.expected) << c.name;
}

TEST_F(FileNamesTest, AbsoluteNamesKeepTheirRoot) {
  // Written with the system's separators, which are slashes once resolved.
  const std::string root = NormalizeSeparators(folder.path().string());
  EXPECT_EQ(ResolveFileName(folder.path().string() + "\\MEDIA\\sounds\\chimes.wav"), root + "/Media/Sounds/Chimes.WAV");
  EXPECT_EQ(ResolveFileName(root + "/nothing.bmp"), root + "/nothing.bmp");
}

TEST(FileNamesPureTest, StoredNamesAreAlsoSpelledInWindows1252) {
  EXPECT_EQ(StoredNameSpellings("caf\xC3\xA9"), std::vector<std::string>{"caf\xC3\xA9"});
  EXPECT_EQ(StoredNameSpellings("caf\xE9"), (std::vector<std::string>{"caf\xE9", "caf\xC3\xA9"}));
}

TEST(FileNamesPureTest, SeparatorsAndFolders) {
  EXPECT_EQ(NormalizeSeparators("a\\b/c\\"), "a/b/c/");
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {
      {"/opt/menus/menurun", "/opt/menus/"},
      {"C:\\CD\\menurun.exe", "C:\\CD\\"},
      {"/opt/mixed\\menurun", "/opt/mixed\\"},
      {"menurun", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectoryOf(c.path), c.folder) << c.path;
}

}  // namespace
