// What bears the settings file's name but is no regular file reads as a
// missing file, at once; a file longer than the limit reads as an
// unreadable one. Neither is ever replaced. FIFOs and devices:
// tests/unit/posix/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/project_format.h"
#include "common/project_settings.h"
#include "tests/unit/settings_test_support.h"

namespace {

class SettingsFileKind : public testing::Test {
 protected:
  TempFolder folder{"settings_kind"};
  std::string path = folder.File("menurun.ini");
};

TEST_F(SettingsFileKind, AFolderReadsAsMissingAndStays) {
  std::filesystem::create_directory(path);
  ProjectSettings settings(path);
  EXPECT_EQ(settings.ReadSetting("AviAlignment", "1", "Center"), "Center");
  EXPECT_FALSE(settings.WriteSetting("General", "Title", "new"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(SettingsFileKind, FileUpToTheLimitIsRead) {
  // Blank lines fill the file to the limit exactly.
  WriteBytes(path, "[General]\r\nTitle=fits\r\n");
  std::filesystem::resize_file(path, kMaxSettingsFileSize);
  ProjectSettings settings(path);
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "fits");
}

TEST_F(SettingsFileKind, FileBeyondTheLimitReadsAsUnreadableAndStays) {
  WriteBytes(path, "[General]\r\nTitle=too long\r\n");
  // Sparse: one byte beyond the limit costs no disk space.
  std::filesystem::resize_file(path, kMaxSettingsFileSize + 1);
  ProjectSettings settings(path);
  EXPECT_EQ(settings.ReadSetting("General", "Title", "default"), "default");
  settings.WriteSetting("General", "Title", "new");
  settings.DeleteSettingsSection("General");
  EXPECT_FALSE(settings.RestoreSnapshot(std::string("[General]\r\nTitle=restored\r\n")));
  ASSERT_TRUE(settings.lastWriteFailure());
  EXPECT_EQ(settings.lastWriteFailure()->problem, WriteProblem::kUnreadableFile);
  EXPECT_EQ(std::filesystem::file_size(path), kMaxSettingsFileSize + 1) << "an unread file was replaced";
  EXPECT_EQ(ReadBytes(path).value_or("").substr(0, 27), "[General]\r\nTitle=too long\r\n");
}

}  // namespace
