// The tests' temporary folder with a link inside: the link goes, what it
// points to stays as it was.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(TempFolderTest, LeavesWhatALinkInsideItPointsTo) {
  const TempFolder outside;
  std::ofstream(outside / "kept.txt") << "text";
  fs::permissions(outside.path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    const TempFolder folder;
    fs::create_directory_symlink(outside.path(), folder / "link");
  }
  EXPECT_TRUE(fs::exists(outside / "kept.txt"));
  EXPECT_EQ(fs::status(outside.path()).permissions() & fs::perms::owner_write, fs::perms::none)
      << "the rights of a folder behind a link are left as they were";
  fs::permissions(outside.path(), fs::perms::owner_all);
}

}  // namespace
