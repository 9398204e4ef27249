// What POSIX has besides regular files under the settings file's name:
// a FIFO nobody writes and a link to an endless device read as a missing
// file, at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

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

}  // namespace
