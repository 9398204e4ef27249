// Which file a settings write changes: a read-only file is not replaced
// (also for root). Symbolic links, which are written through:
// tests/unit/posix/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/project_settings.h"
#include "tests/unit/settings_test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kOldFile = "[General]\r\nTitle=old\r\n";
const std::string kNewFile = "[General]\r\nTitle=new\r\n";

class SettingsWriteTarget : public testing::Test {
 protected:
  TempFolder folder{"settings_target"};
  std::string path = folder.File("menurun.ini");
};

TEST_F(SettingsWriteTarget, ReadOnlyFileIsNotReplaced) {
  WriteBytes(path, kOldFile);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ProjectSettings settings(path);
  EXPECT_FALSE(settings.WriteSetting("General", "Title", "new"));
  EXPECT_FALSE(settings.DeleteSettingsSection("General"));
  EXPECT_FALSE(settings.DeleteSettingsFile());
  EXPECT_EQ(ReadBytes(path).value_or("<missing>"), kOldFile);
  EXPECT_EQ(PermissionBits(path), 0444u);
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"menurun.ini"});

  // Only the owner's bit counts: a file the owner may write is written.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(settings.WriteSetting("General", "Title", "new"));
  EXPECT_EQ(ReadBytes(path).value_or("<missing>"), kNewFile);
}

}  // namespace
