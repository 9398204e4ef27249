// What bears the settings file's name but is no regular file reads as a
// missing file, at once; a file longer than the limit reads as an
// unreadable one. Neither is ever replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/project_format.h"
#include "common/project_settings.h"
#include "tests/support/posix/deadline_child.h"
#include "tests/unit/settings_test_support.h"

namespace {

class SettingsFileKind : public testing::Test {
 protected:
  TempFolder folder{"settings_kind"};
  std::string path = folder.File("menurun.ini");
};

TEST_F(SettingsFileKind, OtherKindsOfFileReadAsMissingWithoutWaiting) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"fifo", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"endless device", [](const std::string& at) { std::filesystem::create_symlink("/dev/zero", at); }},
      {"folder", [](const std::string& at) { std::filesystem::create_directory(at); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    std::filesystem::remove(path);
    test.make(path);
    const std::optional<int> result = RunInChildWithDeadline(
        [this] {
          ProjectSettings settings(path);
          return settings.ReadSetting("AviAlignment", "1", "Center") == "Center" ? 0 : 1;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(result, 0) << "the read blocked, crashed or found a value";
  }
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
