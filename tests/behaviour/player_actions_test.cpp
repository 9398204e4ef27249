#include "tests/behaviour/player_test_fixture.h"

namespace {

using namespace player_test;

class PlayerActionsTest : public PlayerTest {
 protected:
  // The calls a click can make, in order: sounds, launches, repaints,
  // closing, timers and the video view.
  std::vector<std::string> ActionCalls() {
    std::vector<std::string> result;
    for (const std::string& call : recorder.calls)
      for (const char* prefix : {"PlaySoundFile", "ShellExecuteFile", "InvalidateRect", "PostClose", "SetTimer", "KillTimer",
                                 "Video"})
        if (call.rfind(prefix, 0) == 0) result.push_back(call);
    return result;
  }
  // Menu 1 with hotspot 1 at 0,0,50,50 carrying action and quit text.
  PlayerDialog& StartWithAction(const std::string& action, const std::string& quit = "FALSE") {
    WriteMenus(2, 100, 100);
    WriteSettings("[Rectangles1]\r\n1=0,0,50,50\r\n[Executable1]\r\n1=" + action + "\r\n[QuitAfterExecute1]\r\n1=" +
                  quit + "\r\n[SelectSound]\r\n1=select.wav\r\n[MenuChangeSound]\r\n1=change.wav\r\n");
    return StartActive();
  }
};

TEST_F(PlayerActionsTest, ARunActionStartsTheFileAndRepaints) {
  PlayerDialog& player = StartWithAction("notepad.exe readme.txt");
  player.OnMouseMove({10, 10});
  recorder.calls.clear();
  player.OnLButtonUp({10, 10});
  EXPECT_EQ(ActionCalls(), (std::vector<std::string>{"PlaySoundFile select.wav 1",
                                                     "ShellExecuteFile open [notepad.exe] [readme.txt] 1",
                                                     "InvalidateRect erase"}));
  EXPECT_FALSE(host().closePosted());
  // The menu and the lit state stay as they were.
  EXPECT_EQ(player.currentMenu, 1);
  EXPECT_EQ(player.litRect, (Rect{0, 0, 50, 50}));
  EXPECT_EQ(player.lastLitRect, (Rect{0, 0, 50, 50}));
}

TEST_F(PlayerActionsTest, CommandLinesSplitAtTheFirstBlank) {
  struct Case {
    const char* action;
    const char* launch;
  };
  for (const Case& c : {Case{"notepad.exe readme.txt", "ShellExecuteFile open [notepad.exe] [readme.txt] 1"},
                        Case{"setup.exe", "ShellExecuteFile open [setup.exe] none 1"},
                        Case{"my app.exe", "ShellExecuteFile open [my] [app.exe] 1"},
                        Case{"a.exe  b", "ShellExecuteFile open [a.exe] [ b] 1"},
                        Case{"docs\\guide.txt -x -y", "ShellExecuteFile open [docs\\guide.txt] [-x -y] 1"},
                        Case{"_Menu7", "ShellExecuteFile open [_Menu7] none 1"},
                        Case{"menu7", "ShellExecuteFile open [menu7] none 1"}}) {
    PlayerDialog& player = StartWithAction(c.action);
    recorder.calls.clear();
    player.OnLButtonUp({25, 25});
    EXPECT_EQ(recorder.CallsStartingWith("ShellExecuteFile"), std::vector<std::string>{c.launch}) << c.action;
    EXPECT_EQ(player.currentMenu, 1) << c.action;
  }
}

TEST_F(PlayerActionsTest, OnlyTheExactQuitWordClosesThePlayer) {
  struct Case {
    const char* action;
    const char* quit;
    bool closes;
  };
  for (const Case& c : {Case{"run.exe", "TRUE", true}, Case{"run.exe", "true", false}, Case{"run.exe", "True", false},
                        Case{"run.exe", "FALSE", false}, Case{"run.exe", "", false}, Case{"", "TRUE", true}}) {
    PlayerDialog& player = StartWithAction(c.action, c.quit);
    recorder.calls.clear();
    player.OnLButtonUp({25, 25});
    const std::vector<std::string> calls = ActionCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back() == "PostClose", c.closes) << c.action << " / " << c.quit;
    EXPECT_EQ(host().closePosted(), c.closes) << c.action << " / " << c.quit;
  }
}

TEST_F(PlayerActionsTest, AnEmptyActionStillSoundsAndRepaintsButStartsNothing) {
  PlayerDialog& player = StartWithAction("", "TRUE");
  player.OnLButtonUp({25, 25});
  EXPECT_EQ(ActionCalls(), (std::vector<std::string>{"PlaySoundFile select.wav 1", "InvalidateRect erase", "PostClose"}));
}

TEST_F(PlayerActionsTest, AnEmptySelectSoundIsStillRequested) {
  WriteMenus(1, 100, 100);
  WriteSettings("[Rectangles1]\r\n1=0,0,50,50\r\n[Executable1]\r\n1=run.exe\r\n");
  PlayerDialog& player = StartActive();
  player.OnLButtonUp({25, 25});
  EXPECT_EQ(recorder.CallsStartingWith("PlaySoundFile"), std::vector<std::string>{"PlaySoundFile  1"});
}

TEST_F(PlayerActionsTest, ClicksCountOnlyWhileActiveAndOverAHotspot) {
  WriteMenus(1, 100, 100);
  WriteSettings("[Rectangles1]\r\n1=0,0,50,50\r\n[Executable1]\r\n1=run.exe\r\n[QuitAfterExecute1]\r\n1=TRUE\r\n");
  PlayerDialog& player = Start();
  recorder.calls.clear();
  player.OnLButtonUp({25, 25});  // not active yet
  EXPECT_TRUE(recorder.calls.empty());

  player.OnActivate(kActivationClickActive);  // the activation comes before the button messages
  recorder.calls.clear();
  player.OnLButtonDown({25, 25});
  player.OnLButtonUp({50, 25});  // released just outside
  EXPECT_TRUE(recorder.calls.empty());

  player.OnLButtonDown({80, 80});
  player.OnLButtonUp({49, 49});  // pressed outside, released inside
  EXPECT_EQ(recorder.CallsStartingWith("ShellExecuteFile"), std::vector<std::string>{"ShellExecuteFile open [run.exe] none 1"});
  EXPECT_TRUE(host().closePosted());
}

TEST_F(PlayerActionsTest, AClickTakesTheLowestPositionEvenWhenAnotherIsLit) {
  WriteMenus(1, 200, 200);
  WriteSettings("[Rectangles1]\r\n1=0,0,100,100\r\n2=50,50,150,150\r\n[Executable1]\r\n1=one.exe\r\n2=two.exe\r\n");
  PlayerDialog& player = StartActive();
  player.OnMouseMove({120, 120});
  player.OnMouseMove({60, 60});
  ASSERT_EQ(player.litRect, (Rect{50, 50, 150, 150}));
  player.OnLButtonUp({60, 60});
  EXPECT_EQ(recorder.CallsStartingWith("ShellExecuteFile"), std::vector<std::string>{"ShellExecuteFile open [one.exe] none 1"});
}

TEST_F(PlayerActionsTest, GoToMenuActionsTakeTheNumberFromTheEnd) {
  WriteMenus(40, 60, 60);
  // Menu 1's hotspots side by side, 10 pixels wide each.
  const std::vector<std::pair<std::string, int>> cases{
      {"_menu7", 7}, {"_menu12", 12}, {"_menu40", 40}, {"_menu123", 23}, {"_menu 5", 5}, {"_menu+3", 3}};
  std::string rectangles = "[Rectangles1]\r\n";
  std::string actions = "[Executable1]\r\n";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string key = std::to_string(i + 1);
    rectangles += key + "=" + std::to_string(10 * i) + ",0," + std::to_string(10 * i + 10) + ",10\r\n";
    actions += key + "=" + cases[i].first + "\r\n";
  }
  WriteSettings(rectangles + actions + "[MenuChangeSound]\r\n1=change.wav\r\n");
  PlayerDialog& player = StartActive();

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& [action, menu] = cases[i];
    player.currentMenu = 1;
    player.OnMouseMove({static_cast<int>(10 * i) + 5, 5});
    recorder.calls.clear();
    player.OnLButtonUp({static_cast<int>(10 * i) + 5, 5});
    EXPECT_EQ(player.currentMenu, menu) << action;
    EXPECT_EQ(player.pendingVideo, menu - 1) << action;
    EXPECT_EQ(player.litRect, Rect{}) << action;
    EXPECT_EQ(player.lastLitRect, Rect{}) << action;
    EXPECT_EQ(ActionCalls(), (std::vector<std::string>{"PlaySoundFile change.wav 1", "SetTimer 1 1"})) << action;
    // The new menu's picture is painted at once, over the whole window.
    EXPECT_EQ(Pixel(5, 5), OnScreen(NormalColour(menu))) << action;
    EXPECT_EQ(Pixel(59, 59), OnScreen(NormalColour(menu))) << action;
  }
}

TEST_F(PlayerActionsTest, NumbersThatNameNoMenuDoNothingAtAll) {
  WriteMenus(2, 100, 100);
  const std::vector<std::string> actions{"_menu", "_menux", "_menu0", "_menu-1", "_menu41", "_menu99"};
  std::string rectangles = "[Rectangles1]\r\n";
  std::string executables = "[Executable1]\r\n";
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const std::string key = std::to_string(i + 1);
    rectangles += key + "=" + std::to_string(10 * i) + ",0," + std::to_string(10 * i + 10) + ",10\r\n";
    executables += key + "=" + actions[i] + "\r\n";
  }
  WriteSettings(rectangles + executables + "[QuitAfterExecute1]\r\n1=TRUE\r\n2=TRUE\r\n3=TRUE\r\n" +
                "[AviFileName1]\r\n1=clip.avi\r\n");
  recorder.playableVideos["clip.avi"] = {20, 20};
  PlayerDialog& player = StartActive();
  player.OnTimer(1);
  ASSERT_NE(player.videoWindow, nullptr);

  for (std::size_t i = 0; i < actions.size(); ++i) {
    const Point point{static_cast<int>(10 * i) + 5, 5};
    player.OnMouseMove(point);
    const Rect lit = player.litRect;
    const std::uint32_t shown = Pixel(point.x, point.y);
    recorder.calls.clear();
    player.OnLButtonUp(point);
    EXPECT_TRUE(recorder.calls.empty()) << actions[i];
    EXPECT_EQ(player.currentMenu, 1) << actions[i];
    EXPECT_EQ(player.pendingVideo, 0) << actions[i];
    EXPECT_EQ(player.litRect, lit) << actions[i];
    EXPECT_EQ(Pixel(point.x, point.y), shown) << actions[i];
    EXPECT_NE(player.videoWindow, nullptr) << actions[i];
    EXPECT_FALSE(host().closePosted()) << actions[i];
  }
}

TEST_F(PlayerActionsTest, AMenuChangeIgnoresTheQuitTextAndShowsTheNewMenusHotspots) {
  WriteMenus(3, 100, 100);
  WriteSettings("[Rectangles1]\r\n1=0,0,50,50\r\n[Executable1]\r\n1=_menu3\r\n[QuitAfterExecute1]\r\n1=TRUE\r\n"
                "[Rectangles3]\r\n1=60,60,90,90\r\n[Executable3]\r\n1=three.exe\r\n");
  PlayerDialog& player = StartActive();
  player.OnLButtonUp({10, 10});
  EXPECT_FALSE(host().closePosted());
  EXPECT_EQ(player.currentMenu, 3);
  // No hotspot lights until the pointer moves; then the new menu's do.
  EXPECT_EQ(Pixel(70, 70), OnScreen(NormalColour(3)));
  player.OnMouseMove({10, 10});
  EXPECT_EQ(player.litRect, Rect{});
  player.OnMouseMove({70, 70});
  EXPECT_EQ(Pixel(70, 70), OnScreen(HighlightColour(3)));
  player.OnLButtonUp({70, 70});
  EXPECT_EQ(recorder.CallsStartingWith("ShellExecuteFile"), std::vector<std::string>{"ShellExecuteFile open [three.exe] none 1"});
}

TEST_F(PlayerActionsTest, AMenuWithoutItsPictureLeavesThePreviousOneOnShow) {
  WriteMenus(1, 100, 100);
  WriteSettings("[Rectangles1]\r\n1=0,0,50,50\r\n[Executable1]\r\n1=_menu2\r\n");
  PlayerDialog& player = StartActive();
  player.OnLButtonUp({10, 10});
  EXPECT_EQ(player.currentMenu, 2);
  EXPECT_EQ(Pixel(70, 70), OnScreen(NormalColour(1)));
  // Menu 2's sections were read (H is 1), but it has none: nothing responds.
  recorder.calls.clear();
  player.OnMouseMove({10, 10});
  player.OnLButtonUp({10, 10});
  EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
