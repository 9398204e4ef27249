#pragma once
// The settings file that a failing write must leave as it was, for the
// tests of failing writes on every system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/project_settings.h"
#include "tests/unit/settings_test_support.h"

inline const std::string kOldFile = "[General]\r\nTitle=old\r\n[Rectangles1]\r\n1=10,20,110,60\r\n";

class SettingsWriteFailure : public testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(path, kOldFile);
    ASSERT_EQ(settings.ReadSetting("General", "Title"), "old");
  }

  // The file is as it was, still readable, and nothing else is in the folder
  // but what the test put there.
  void ExpectOldFileIntact(const std::vector<std::string>& alsoPresent = {}) {
    EXPECT_EQ(ReadBytes(path).value_or("<missing>"), kOldFile);
    std::vector<std::string> expected = alsoPresent;
    expected.push_back("menurun.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.Entries(), expected);
    EXPECT_EQ(settings.ReadSetting("General", "Title"), "old");
    ProjectSettings fresh(path);
    EXPECT_EQ(fresh.ReadSetting("General", "Title"), "old");
    EXPECT_EQ(fresh.ReadSetting("Rectangles1", "1"), "10,20,110,60");
  }

  TempFolder folder{"settings"};
  std::string path = folder.File("menurun.ini");
  ProjectSettings settings{path};
};
