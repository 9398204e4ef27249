// What Windows keeps with a file: a read-only settings file is the
// author's way of keeping it, so it is neither replaced nor removed; a
// replacement keeps the old file's attributes (and its creation time,
// which Wine's files do not keep); a reader that has the file open only
// delays a write.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/win32/core/wide_path.h"
#include "common/atomic_file.h"
#include "tests/support/wait.h"
#include "tests/unit/settings_write_failure_fixture.h"

namespace {

DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesW(WidePath(path).c_str()); }

TEST_F(SettingsWriteFailure, ReadOnlyFileIsNeitherReplacedNorRemoved) {
  ASSERT_TRUE(::SetFileAttributesW(WidePath(path).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(settings.WriteSetting("General", "Title", "new"));
  ASSERT_TRUE(settings.lastWriteFailure());
  EXPECT_EQ(settings.lastWriteFailure()->problem, WriteProblem::kNoPermission);
  EXPECT_FALSE(settings.RestoreSnapshot(std::string("[General]\r\nTitle=restored\r\n")));
  EXPECT_FALSE(settings.DeleteSettingsFile());
  EXPECT_NE(AttributesOf(path) & FILE_ATTRIBUTE_READONLY, 0u);
  ASSERT_TRUE(::SetFileAttributesW(WidePath(path).c_str(), FILE_ATTRIBUTE_NORMAL));
  ExpectOldFileIntact();
}

TEST_F(SettingsWriteFailure, AReplacementKeepsTheAttributes) {
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(::SetFileAttributesW(WidePath(path).c_str(), kept));

  ASSERT_TRUE(settings.WriteSetting("General", "Title", "new"));
  EXPECT_EQ(ReadBytes(path).value_or(""), "[General]\r\nTitle=new\r\n[Rectangles1]\r\n1=10,20,110,60\r\n");
  EXPECT_EQ(AttributesOf(path) & (kept | FILE_ATTRIBUTE_READONLY), kept);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"menurun.ini"});
}

TEST_F(SettingsWriteFailure, AReaderThatHasTheFileOpenOnlyDelaysAWrite) {
  // Opened as the programs' readers open it; let go once the writer has
  // its new file ready and waits for the name.
  const HANDLE reader = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // Each write draws its own temporary name: the writer's new file is any
  // entry under such a name.
  const auto temporaryThere = [&] {
    for (const std::string& entry : folder.Entries())
      if (IsTemporaryNameFor(entry, "menurun.ini")) return true;
    return false;
  };
  bool sawTemporary = false;
  std::thread letGo([&] {
    sawTemporary = WaitWithPauses(temporaryThere, Milliseconds(1000), Milliseconds(1), SleepFor);
    ::CloseHandle(reader);
  });
  const bool written = settings.WriteSetting("General", "Title", "new");
  letGo.join();
  EXPECT_TRUE(sawTemporary) << "the write did not wait for the reader";
  EXPECT_TRUE(written);
  EXPECT_EQ(ProjectSettings(path).ReadSetting("General", "Title"), "new");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"menurun.ini"});
}

}  // namespace
