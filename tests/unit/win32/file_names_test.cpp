// Names a Windows author stored in Windows-1252, found on Windows: the
// stored bytes read in that code page name the file, in any letter case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/file_names.h"
#include "base/file_path.h"
#include "common/current_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace {

namespace fs = std::filesystem;

TEST(FileNamesTest, StoredNamesReadAsWindows1252) {
  TempFolder folder{"file-names"};
  fs::create_directories(folder / "sons");
  std::ofstream(folder / Utf8Path("caf\xC3\xA9.sh")) << "x";
  std::ofstream(folder / "sons" / Utf8Path("\xE2\x82\xAC.wav")) << "x";  // the euro sign
  CurrentFolder inside(folder.path());
  ASSERT_TRUE(inside.entered());
  struct Case {
    const char* name;
    const char* file;  // in UTF-8
  };
  const Case cases[] = {
      {"caf\xE9.sh", "caf\xC3\xA9.sh"},
      {"CAF\xE9.SH", "caf\xC3\xA9.sh"},
      {"caf\xC3\xA9.sh", "caf\xC3\xA9.sh"},
      {"SONS\\\x80.wav", "sons/\xE2\x82\xAC.wav"},
  };
  for (const Case& c : cases) {
    const std::string resolved = ResolveStoredName(c.name);
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(SystemPath(resolved), folder / Utf8Path(c.file), error)) << c.name << " gave " << resolved;
  }
  // Nothing found: the name as stored, normalized.
  EXPECT_EQ(ResolveStoredName("gone\\caf\xE9.sh"), "gone/caf\xE9.sh");
}

}  // namespace
