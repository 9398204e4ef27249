// A write that fails (a full disk, read-only
// folders and unreadable files in tests/unit/posix/, a file held by
// another program in tests/unit/win32/) leaves the old file intact and
// readable, and no temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "tests/unit/settings_write_failure_fixture.h"

namespace {

// The temporary file's old name is free for the author's own files: one
// there, or a folder, is neither written, removed nor in the way.
TEST_F(SettingsWriteFailure, AnAuthorsFileUnderTheOldTemporaryNameStays) {
  const std::string authors = path + ".tmp";
  for (const bool folderInstead : {false, true}) {
    SCOPED_TRACE(folderInstead ? "a folder" : "a file");
    std::filesystem::remove(authors);
    if (folderInstead) {
      ASSERT_TRUE(std::filesystem::create_directory(authors));
    } else {
      WriteBytes(authors, "the author's");
    }
    EXPECT_TRUE(settings.WriteSetting("General", "Title", folderInstead ? "beside a folder" : "beside a file"));
    EXPECT_EQ(std::filesystem::is_directory(authors), folderInstead);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"menurun.ini", "menurun.ini.tmp"}));
    if (!folderInstead) {
      EXPECT_EQ(ReadBytes(authors).value_or(""), "the author's");
    }
  }
}

}  // namespace
