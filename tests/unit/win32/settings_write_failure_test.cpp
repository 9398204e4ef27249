// Failing writes Windows makes: a settings file that another program holds
// open without sharing can be neither read nor replaced; it stays intact
// and reads as it was once the other program lets it go.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/win32/file_holder.h"
#include "tests/unit/settings_write_failure_fixture.h"

namespace {

TEST_F(SettingsWriteFailure, FileHeldByAnotherProgramIsNotReplaced) {
  std::optional<PipedProgram> holder = HoldWithoutSharing(path);
  ASSERT_TRUE(holder) << "no other program could hold " << path;
  ProjectSettings held(path);
  EXPECT_EQ(held.ReadSetting("General", "Title", "default"), "default");
  EXPECT_FALSE(held.WriteSetting("General", "Title", "new"));
  EXPECT_FALSE(held.DeleteSettingsSection("Rectangles1"));
  EXPECT_FALSE(held.DeleteSettingsFile());
  EXPECT_FALSE(held.RestoreSnapshot(std::string("[General]\r\nTitle=restored\r\n")));
  holder.reset();
  ExpectOldFileIntact();
}

}  // namespace
