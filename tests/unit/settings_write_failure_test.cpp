// A write that fails (a blocked temporary name; a full disk, read-only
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

TEST_F(SettingsWriteFailure, TemporaryNameTakenByAFolder) {
  const std::string blocker = TemporaryNameFor(path);
  ASSERT_TRUE(std::filesystem::create_directory(blocker));
  settings.WriteSetting("General", "Title", "new");
  settings.WriteSetting("Other", "1", "x");
  settings.DeleteSettingsSection("Rectangles1");
  ExpectOldFileIntact({"menurun.ini.tmp"});
  EXPECT_TRUE(std::filesystem::is_directory(blocker)) << "a folder that is not ours stays";

  // Once the name is free again, writing works.
  ASSERT_TRUE(std::filesystem::remove(blocker));
  settings.WriteSetting("General", "Title", "new");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "new");
  EXPECT_EQ(ReadBytes(path).value_or(""), "[General]\r\nTitle=new\r\n[Rectangles1]\r\n1=10,20,110,60\r\n");
}

}  // namespace
