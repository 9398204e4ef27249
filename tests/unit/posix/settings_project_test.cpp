// The settings file's permission bits across writes: kept for a file
// that is there, the usual ones less the umask for a new one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/project_settings.h"
#include "tests/unit/settings_test_support.h"

namespace {

class ProjectSettingsTest : public testing::Test {
 protected:
  TempFolder folder{"settings"};
  std::string path = folder.File("menurun.ini");
  ProjectSettings settings{path};
};

TEST_F(ProjectSettingsTest, WritesKeepThePermissionBits) {
  settings.WriteSetting("General", "Title", "a");
  for (unsigned mode : {0600u, 0640u, 0604u}) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    settings.WriteSetting("General", "Title", "b" + std::to_string(mode));
    EXPECT_EQ(PermissionBits(path), mode);
  }
}

TEST_F(ProjectSettingsTest, NewFileGetsTheUsualBitsLessTheUmask) {
  const mode_t previous = ::umask(022);
  settings.WriteSetting("General", "Title", "a");
  ::umask(previous);
  EXPECT_EQ(PermissionBits(path), 0644u);
}

}  // namespace
