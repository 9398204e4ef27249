// The kiosk settings: where the window goes and whether Enter and Esc end
// the player; a project without them starts as it always did.
#include "tests/behaviour/player_test_fixture.h"

namespace {

using namespace player_test;

class PlayerKioskTest : public PlayerTest {
 protected:
  PlayerDialog& StartWith(const std::string& sections) {
    WriteMenus(1);
    WriteSettings(sections);
    return StartActive();
  }
};

struct PlacementWord {
  std::string stored;  // empty: no section at all
  WindowPlacement placement;
  std::vector<std::string> placementCalls;
};

TEST_F(PlayerKioskTest, WindowPlacementWordsAreExactAndAnythingElseIsTopLeft) {
  const std::vector<PlacementWord> words = {
      {"", WindowPlacement::TopLeft, {}},
      {"TopLeft", WindowPlacement::TopLeft, {}},
      {"Center", WindowPlacement::Center, {"SetWindowPlacement Center"}},
      {"FullScreen", WindowPlacement::FullScreen, {"SetWindowPlacement FullScreen"}},
      {"FullScreenScaled", WindowPlacement::FullScreenScaled, {"SetWindowPlacement FullScreenScaled"}},
      {"center", WindowPlacement::TopLeft, {}},
      {"Centre", WindowPlacement::TopLeft, {}},
      {"FULLSCREEN", WindowPlacement::TopLeft, {}},
      {"FullScreen Scaled", WindowPlacement::TopLeft, {}},
  };
  for (const PlacementWord& word : words) {
    recorder.calls.clear();
    WriteMenus(1);
    WriteSettings(word.stored.empty() ? "" : "[WindowPlacement]\r\n1=" + word.stored + "\r\n");
    PlayerDialog& player = Start();
    EXPECT_EQ(player.project.windowPlacement, word.placement) << word.stored;
    EXPECT_EQ(recorder.CallsStartingWith("SetWindowPlacement"), word.placementCalls) << word.stored;
    // Every placement starts from the window sized and placed as always.
    EXPECT_EQ(recorder.CallsStartingWith("MoveWindow"), std::vector<std::string>{"MoveWindow 0 0 206 225"})
        << word.stored;
    EXPECT_EQ(player.clientRect, (Rect{0, 0, 200, 200})) << word.stored;
  }
}

TEST_F(PlayerKioskTest, WithoutTheSettingsEnterAndEscEndThePlayer) {
  for (const bool enter : {true, false}) {
    PlayerDialog& player = StartWith("[Rectangles1]\r\n1=10,10,60,60\r\n");
    if (enter)
      player.OnOK();
    else
      player.OnCancel();
    EXPECT_TRUE(host().ended()) << (enter ? "Enter" : "Esc");
  }
}

struct KeysWord {
  std::string stored;
  bool keysEnd;
};

// With "FALSE" the desktop's close request (Alt+F4, the title bar's
// button) is ignored as Enter and Esc are: a kiosk's visitor cannot end it.
TEST_F(PlayerKioskTest, KeysEndPlayerFalseKeepsEnterEscAndTheCloseRequestFromEndingThePlayer) {
  const std::vector<KeysWord> words = {{"TRUE", true}, {"FALSE", false}, {"false", true}, {"No", true}, {"", true}};
  for (const KeysWord& word : words) {
    PlayerDialog& player = StartWith("[KeysEndPlayer]\r\n1=" + word.stored + "\r\n");
    EXPECT_EQ(player.project.keysEndPlayer, word.keysEnd) << word.stored;
    player.OnOK();
    EXPECT_EQ(host().ended(), word.keysEnd) << "Enter with " << word.stored;
    player.OnCancel();
    EXPECT_EQ(host().ended(), word.keysEnd) << "Esc with " << word.stored;
    player.OnClose();
    EXPECT_EQ(host().ended(), word.keysEnd) << "the close request with " << word.stored;
    if (word.keysEnd) {
      EXPECT_EQ(host().result(), kIdCancel);
    }
  }
}

TEST_F(PlayerKioskTest, AQuittingHotspotEndsThePlayerWhateverTheKeysDo) {
  PlayerDialog& player = StartWith(
      "[KeysEndPlayer]\r\n1=FALSE\r\n[Rectangles1]\r\n1=10,10,60,60\r\n[Executable1]\r\n1=\r\n"
      "[QuitAfterExecute1]\r\n1=TRUE\r\n");
  player.OnLButtonUp({20, 20});
  ASSERT_TRUE(host().closePosted());
  // What the posted close delivers.
  player.OnClose();
  EXPECT_TRUE(host().ended());
}

// [IdleReturn]: after that many seconds without pointer or key input on
// another menu the player goes back to menu 1, as a click would but
// without the menu-change sound.
const std::string kTwoMenus =
    "[Rectangles1]\r\n1=10,10,60,60\r\n[Executable1]\r\n1=_menu2\r\n"
    "[Rectangles2]\r\n1=100,100,150,150\r\n[Executable2]\r\n1=_menu1\r\n"
    "[MenuChangeSound]\r\n1=change.wav\r\n[AviFileName1]\r\n1=intro.avi\r\n";

struct IdleWord {
  std::string stored;  // empty: no section at all
  int seconds;
};

TEST_F(PlayerKioskTest, IdleReturnIsAWholeNumberOfSecondsAndAnythingElseIsNever) {
  const std::vector<IdleWord> words = {
      {"", 0},       {"30", 30},      {"0", 0},          {"1", 1},         {"007", 7},
      {"abc", 0},    {"12s", 0},      {"-5", 0},         {"+5", 0},        {"1.5", 0},
      {"86400", 86400}, {"86401", 86400}, {"99999999999999999999999", 86400},
  };
  for (const IdleWord& word : words) {
    WriteMenus(2);
    WriteSettings(kTwoMenus + (word.stored.empty() ? "" : "[IdleReturn]\r\n1=" + word.stored + "\r\n"));
    PlayerDialog& player = StartActive();
    EXPECT_EQ(player.project.idleReturnSeconds, word.seconds) << word.stored;
    player.OnLButtonUp({20, 20});
    ASSERT_EQ(player.currentMenu, 2) << word.stored;
    const std::vector<std::string> idleTimers = recorder.CallsStartingWith("SetTimer 2");
    if (word.seconds == 0) {
      EXPECT_TRUE(idleTimers.empty()) << word.stored;
    } else {
      EXPECT_EQ(idleTimers, std::vector<std::string>{"SetTimer 2 " + std::to_string(word.seconds * 1000)})
          << word.stored;
    }
  }
}

TEST_F(PlayerKioskTest, IdleReturnGoesBackToMenuOneQuietlyAfterTheTimeWithoutInput) {
  WriteMenus(2);
  WriteSettings(kTwoMenus + "[IdleReturn]\r\n1=30\r\n");
  PlayerDialog& player = StartActive();
  // On menu 1 nothing waits.
  player.OnMouseMove({150, 150});
  EXPECT_TRUE(recorder.CallsStartingWith("SetTimer 2").empty());
  player.OnLButtonUp({20, 20});
  ASSERT_EQ(player.currentMenu, 2);
  EXPECT_EQ(recorder.CallsStartingWith("SetTimer 2"), std::vector<std::string>{"SetTimer 2 30000"});

  // Every input starts the time again.
  recorder.calls.clear();
  player.OnMouseMove({5, 5});
  player.OnKeyDown(kKeyTab, {});
  player.OnLButtonUp({5, 5});
  EXPECT_EQ(recorder.CallsStartingWith("SetTimer 2"), std::vector<std::string>(3, "SetTimer 2 30000"));

  player.OnMouseMove({120, 120});
  recorder.calls.clear();
  player.OnTimer(PlayerDialog::kIdleTimer);
  EXPECT_EQ(player.currentMenu, 1);
  EXPECT_EQ(Pixel(5, 5), OnScreen(NormalColour(1)));
  EXPECT_EQ(player.litRect, Rect{});
  EXPECT_EQ(player.pendingVideo, 0);
  EXPECT_TRUE(recorder.CallsStartingWith("PlaySoundFile").empty()) << "the return played a sound";
  EXPECT_EQ(recorder.CallsStartingWith("SetTimer"), std::vector<std::string>{"SetTimer 1 1"});
  EXPECT_EQ(recorder.CallsStartingWith("KillTimer 2"), std::vector<std::string>{"KillTimer 2"});
  // Menu 1's clip starts at the next tick, as after a click.
  recorder.calls.clear();
  player.OnTimer(PlayerDialog::kVideoTimer);
  EXPECT_EQ(recorder.CallsStartingWith("Video1.Open"), std::vector<std::string>{"Video1.Open intro.avi"});

  // Back on menu 1 by a click, the timer stops too.
  player.OnLButtonUp({20, 20});
  recorder.calls.clear();
  player.OnLButtonUp({120, 120});
  EXPECT_EQ(player.currentMenu, 1);
  EXPECT_EQ(recorder.CallsStartingWith("KillTimer 2"), std::vector<std::string>{"KillTimer 2"});
  EXPECT_EQ(recorder.CallsStartingWith("PlaySoundFile"), std::vector<std::string>{"PlaySoundFile change.wav 1"});
}

TEST_F(PlayerKioskTest, WithoutIdleReturnThePlayerStaysWhereTheVisitorLeftIt) {
  WriteMenus(2);
  WriteSettings(kTwoMenus);
  PlayerDialog& player = StartActive();
  player.OnLButtonUp({20, 20});
  player.OnMouseMove({5, 5});
  EXPECT_TRUE(recorder.CallsStartingWith("SetTimer 2").empty());
  EXPECT_TRUE(recorder.CallsStartingWith("KillTimer 2").empty());
  EXPECT_EQ(player.currentMenu, 2);
}

}  // namespace
