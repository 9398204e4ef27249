// The player's readings of action texts and setting words, which the project
// checker shares.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/project_settings.h"
#include "shared/hotspot_action.h"
#include "shared/project_loading.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(HotspotActionTest, GoToMenuActionsAreToldByTheirFirstFiveBytes) {
  for (const char* text : {"_menu", "_menu7", "_menux", "_menu 5", "_menu123", "_menu-1"})
    EXPECT_TRUE(IsGoToMenuAction(text)) << text;
  for (const char* text : {"", "_men", "_Menu7", "menu7", " _menu7", "_MENU1", "x_menu1"})
    EXPECT_FALSE(IsGoToMenuAction(text)) << text;
}

TEST(HotspotActionTest, MenuNumbersComeFromTheLastOneOrTwoCharacters) {
  struct Case {
    const char* text;
    int number;
  };
  for (const Case& c : {Case{"_menu7", 7}, Case{"_menu12", 12}, Case{"_menu40", 40}, Case{"_menu123", 23},
                        Case{"_menu 5", 5}, Case{"_menu", 0}, Case{"_menux", 0}, Case{"_menu0", 0}, Case{"_menu-1", -1},
                        Case{"_menu41", 41}, Case{"_menu+9", 9}, Case{"_menu7x", 7}, Case{"_menux7", 0}, Case{"_menu9999", 99},
                        Case{"_menu\t8", 8}})
    EXPECT_EQ(GoToMenuNumber(c.text), c.number) << c.text;
}

TEST(HotspotActionTest, CommandLinesSplitAtTheFirstBlank) {
  struct Case {
    const char* text;
    CommandLine expected;
  };
  for (const Case& c : {Case{"notepad.exe readme.txt", {"notepad.exe", "readme.txt"}},
                        Case{"setup.exe", {"setup.exe", std::nullopt}},
                        Case{"my app.exe", {"my", "app.exe"}},
                        Case{"a.exe  b", {"a.exe", " b"}},
                        Case{"run.exe ", {"run.exe", ""}},
                        Case{" lead", {"", "lead"}},
                        Case{"tab\tseparated", {"tab\tseparated", std::nullopt}}})
    EXPECT_EQ(SplitCommandLine(c.text), c.expected) << c.text;
}

TEST(SettingWordsTest, AlignmentWordsAreExact) {
  struct Case {
    const char* word;
    int code;
  };
  for (const Case& c : {Case{"Top", 1}, Case{"Left", 2}, Case{"Center", 3}, Case{"Right", 4}, Case{"Bottom", 5},
                        Case{"top", 3}, Case{"center", 3}, Case{"BOTTOM", 3}, Case{"", 3}, Case{"Centre", 3}})
    EXPECT_EQ(ParseVideoAlignment(c.word), c.code) << c.word;
}

TEST(SettingWordsTest, StopStyleWordsAreExact) {
  struct Case {
    const char* word;
    int code;
  };
  for (const Case& c : {Case{"Stop", 1}, Case{"Pause", 2}, Case{"Continue", 3}, Case{"stop", 2}, Case{"CONTINUE", 2},
                        Case{"", 2}, Case{"Halt", 2}})
    EXPECT_EQ(ParseVideoStopStyle(c.word), c.code) << c.word;
}

TEST(ReadProjectSettingsTest, MenusReadFollowTheHighlightCountWithinOneToForty) {
  const TempFolder folder("player-settings");
  ASSERT_FALSE(folder.path().empty());
  const std::filesystem::path file = folder / "menurun.ini";
  {
    std::ofstream out(file, std::ios::binary);
    for (int menu = 1; menu <= 41; ++menu)
      out << "[Executable" << menu << "]\r\n1=action" << menu << "\r\n50=last" << menu << "\r\n";
  }
  struct Case {
    int highlightCount;
    int lastMenuRead;
  };
  for (const Case& c : {Case{-3, 1}, Case{0, 1}, Case{3, 4}, Case{39, 40}, Case{40, 40}, Case{1000, 40}}) {
    ProjectSettings settings(file.string());
    PlayerProject project;
    ReadProjectSettings(settings, c.highlightCount, project);
    for (int menu = 1; menu <= kMenuCount; ++menu) {
      const bool read = menu <= c.lastMenuRead;
      EXPECT_EQ(project.hotspotActions[HotspotIndex(menu, 1)], read ? "action" + std::to_string(menu) : "")
          << "H " << c.highlightCount << " menu " << menu;
      EXPECT_EQ(project.hotspotActions[HotspotIndex(menu, 50)], read ? "last" + std::to_string(menu) : "")
          << "H " << c.highlightCount << " menu " << menu;
    }
  }
}

}  // namespace
