// Failing writes POSIX makes: a full disk (a file size limit), a
// read-only folder, a file without read permission and a link under the
// temporary name. Each leaves the old file intact and readable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "tests/unit/settings_write_failure_fixture.h"

namespace {

// Runs the writes in a child whose files may not grow beyond `limit`
// bytes, so that writing the new file fails part way; the child reports
// whether its own reads still give the old value.
void WriteUnderFileSizeLimit(const std::string& path, rlim_t limit) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
    const struct rlimit small = {limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(3);
    ProjectSettings settings(path);
    settings.WriteSetting("General", "Title", std::string(500, 'n'));
    settings.WriteSetting("General", "Added", std::string(40, 'a'));
    const bool unchanged = settings.ReadSetting("General", "Title") == "old" &&
                           settings.ReadSetting("Rectangles1", "1") == "10,20,110,60";
    ::_exit(unchanged ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the writer's own reads changed after failed writes";
}

TEST_F(SettingsWriteFailure, FileSizeLimitPartWayThrough) {
  // Room for part of each new file, but not for all of it.
  WriteUnderFileSizeLimit(path, kOldFile.size() + 10);
  ExpectOldFileIntact();
}

TEST_F(SettingsWriteFailure, NoRoomAtAll) {
  WriteUnderFileSizeLimit(path, 0);
  ExpectOldFileIntact();
}

TEST_F(SettingsWriteFailure, ReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop root";
  ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
  settings.WriteSetting("General", "Title", "new");
  settings.DeleteSettingsSection("Rectangles1");
  settings.DeleteSettingsFile();
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  ExpectOldFileIntact();
}

TEST_F(SettingsWriteFailure, UnreadableFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  ProjectSettings locked(path);
  EXPECT_EQ(locked.ReadSetting("General", "Title", "default"), "default");
  locked.WriteSetting("General", "Title", "new");
  locked.DeleteSettingsSection("Rectangles1");
  EXPECT_FALSE(locked.RestoreSnapshot(std::string("[General]\r\nTitle=restored\r\n")));
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ExpectOldFileIntact();
}

// A link, under the old temporary name or under a name of ours, is
// neither written through nor removed: a writer of ours makes no links.
TEST_F(SettingsWriteFailure, ALinkUnderATemporaryNameStays) {
  const std::string target = folder.File("target");
  WriteBytes(target, "untouched");
  const std::string ours = TemporaryNameFor(path);
  for (const std::string& name : {path + ".tmp", ours}) ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0);
  EXPECT_TRUE(settings.WriteSetting("General", "Title", "new"));
  EXPECT_EQ(ReadBytes(target).value_or(""), "untouched");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "new");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"menurun.ini", std::filesystem::path(ours).filename().string(),
                                                        "menurun.ini.tmp", "target"}));
}

}  // namespace
