// Settings writes through symbolic links: a link is written through to
// the file it leads to, which is replaced in its own folder while the link
// stays a link; what cannot be written through stays as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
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
  bool IsLink(const std::string& name) const { return fs::is_symlink(fs::symlink_status(folder / name)); }

  TempFolder folder{"settings_target"};
  std::string path = folder.File("menurun.ini");
};

TEST_F(SettingsWriteTarget, LinkIsWrittenThroughAndStays) {
  fs::create_directory(folder / "shared");
  fs::create_directory(folder / "other");
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name in the folder, what it holds
    std::string target;                                      // in the folder
  } cases[] = {
      {"relative", {{"menurun.ini", "shared/real.ini"}}, "shared/real.ini"},
      {"absolute", {{"menurun.ini", folder.File("shared/real.ini")}}, "shared/real.ini"},
      // The second link's text is relative to its own folder.
      {"chain", {{"menurun.ini", "other/step.ini"}, {"other/step.ini", "../shared/real.ini"}}, "shared/real.ini"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    for (const auto& [name, text] : test.links) {
      fs::remove(folder / name);
      fs::create_symlink(text, folder / name);
    }
    const std::string target = folder.File(test.target);
    WriteBytes(target, kOldFile);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    ProjectSettings settings(path);
    EXPECT_EQ(settings.ReadSetting("General", "Title"), "old");
    EXPECT_TRUE(settings.WriteSetting("General", "Title", "new"));
    EXPECT_EQ(ReadBytes(target).value_or("<missing>"), kNewFile);
    EXPECT_EQ(PermissionBits(target), 0640u);
    for (const auto& [name, text] : test.links) {
      EXPECT_TRUE(IsLink(name)) << name;
      EXPECT_EQ(fs::read_symlink(folder / name).string(), text);
    }
    EXPECT_EQ(settings.ReadSetting("General", "Title"), "new");
    EXPECT_EQ(ProjectSettings(path).ReadSetting("General", "Title"), "new");
    // No temporary file is left, neither beside the link nor beside the target.
    for (const char* sub : {"", "shared", "other"})
      for (const auto& entry : fs::directory_iterator(folder / sub))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

// Undo of the first write through a link that led nowhere: the file the
// write made goes and the link stays, leading nowhere again; the write made
// again goes through the link as before.
TEST_F(SettingsWriteTarget, PuttingBackNoFileThroughALinkRemovesOnlyWhatTheWriteMade) {
  fs::create_directory(folder / "shared");
  fs::create_symlink("shared/real.ini", path);
  ProjectSettings settings(path);
  const std::optional<ProjectSettings::Snapshot> before = settings.TakeSnapshot();
  ASSERT_TRUE(before);
  EXPECT_FALSE(*before) << "a link that leads nowhere is no file";
  ASSERT_TRUE(settings.WriteSetting("General", "Title", "new"));
  const std::optional<ProjectSettings::Snapshot> after = settings.TakeSnapshot();
  ASSERT_TRUE(after);

  EXPECT_TRUE(settings.RestoreSnapshot(*before));
  EXPECT_TRUE(IsLink("menurun.ini"));
  EXPECT_EQ(fs::read_symlink(path), "shared/real.ini");
  EXPECT_FALSE(fs::exists(folder / "shared" / "real.ini"));
  EXPECT_EQ(settings.ReadSetting("General", "Title", "none"), "none");

  EXPECT_TRUE(settings.RestoreSnapshot(*after));
  EXPECT_TRUE(IsLink("menurun.ini"));
  EXPECT_EQ(ReadBytes(folder.File("shared/real.ini")).value_or("<missing>"), kNewFile);
  // Clear still removes the link itself, as deleting the file does.
  EXPECT_TRUE(settings.DeleteSettingsFile());
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
  EXPECT_TRUE(fs::exists(folder / "shared" / "real.ini"));
}

TEST_F(SettingsWriteTarget, LinkToAFileNotYetThereCreatesIt) {
  fs::create_directory(folder / "shared");
  fs::create_symlink("shared/real.ini", path);
  ProjectSettings settings(path);
  EXPECT_TRUE(settings.WriteSetting("General", "Title", "new"));
  EXPECT_TRUE(IsLink("menurun.ini"));
  EXPECT_EQ(ReadBytes(folder.File("shared/real.ini")).value_or("<missing>"), kNewFile);
}

TEST_F(SettingsWriteTarget, WhatCannotBeWrittenThroughStaysAsItIs) {
  const std::string fifo = folder.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;
  } cases[] = {
      {"link to a fifo", {{"menurun.ini", "pipe"}}},
      {"loop", {{"menurun.ini", "loop.ini"}, {"loop.ini", "menurun.ini"}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    for (const auto& [name, text] : test.links) {
      fs::remove(folder / name);
      fs::create_symlink(text, folder / name);
    }
    ProjectSettings settings(path);
    EXPECT_FALSE(settings.WriteSetting("General", "Title", "new"));
    for (const auto& [name, text] : test.links) EXPECT_EQ(fs::read_symlink(folder / name).string(), text);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(folder / "pipe.tmp"));
  }
  // A FIFO under the file's own name reads as missing and is not replaced.
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(ProjectSettings(path).WriteSetting("General", "Title", "new"));
  EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(SettingsWriteTarget, DeletingALinkedFileRemovesTheLinkOnly) {
  WriteBytes(folder.File("real.ini"), kOldFile);
  fs::create_symlink("real.ini", path);
  ProjectSettings settings(path);
  EXPECT_TRUE(settings.DeleteSettingsFile());
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
  EXPECT_EQ(ReadBytes(folder.File("real.ini")).value_or("<missing>"), kOldFile);
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "");
}

}  // namespace
