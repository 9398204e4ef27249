// The tests' temporary folder: where it is made, what it lists, and that it
// goes away whole even when a test has taken rights away inside it. Links
// inside it: tests/unit/posix/.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/current_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(TempFolderTest, IsAFreshCanonicalFolderNamedByItsPrefix) {
  const TempFolder first("prefix-check");
  const TempFolder second("prefix-check");
  ASSERT_FALSE(first.path().empty());
  EXPECT_TRUE(fs::is_directory(first.path()));
  EXPECT_EQ(first.path(), fs::canonical(first.path()));
  EXPECT_EQ(first.path().filename().string().rfind("prefix-check-", 0), 0u) << first.path();
  EXPECT_NE(first.path(), second.path());
  EXPECT_TRUE(first.Entries().empty());
  EXPECT_EQ(first / "a.txt", first.path() / "a.txt");
  EXPECT_EQ(first.File("sub/a.txt"), (first.path() / "sub/a.txt").string());
}

TEST(TempFolderTest, EntriesAreTheNamesDirectlyInsideSorted) {
  const TempFolder folder;
  for (const char* name : {"b.ini", "a.bmp", "C.txt"}) std::ofstream(folder / name) << name;
  fs::create_directories(folder / "sub" / "deeper.txt");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"C.txt", "a.bmp", "b.ini", "sub"}));
}

TEST(TempFolderTest, RemovesItsTreeThoughFilesAndFoldersInsideWereLeftWithoutRights) {
  fs::path kept;
  {
    const TempFolder folder;
    kept = folder.path();
    fs::create_directories(folder / "locked" / "inner");
    std::ofstream(folder / "locked" / "inner" / "file.txt") << "text";
    std::ofstream(folder / "locked" / "file.txt") << "text";
    // Windows removes no read-only file.
    fs::permissions(folder / "locked" / "file.txt", fs::perms::owner_read);
    fs::permissions(folder / "locked" / "inner", fs::perms::none);
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempFolderTest, TheCurrentFolderCanBeEnteredAndIsRestored) {
  const fs::path before = fs::current_path();
  const TempFolder folder;
  {
    const CurrentFolder inside(folder.path());
    ASSERT_TRUE(inside.entered());
    EXPECT_EQ(fs::current_path(), folder.path());
  }
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
