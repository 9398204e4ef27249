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

TEST_F(PlayerKioskTest, KeysEndPlayerFalseKeepsEnterAndEscFromEndingButNotTheClose) {
  const std::vector<KeysWord> words = {{"TRUE", true}, {"FALSE", false}, {"false", true}, {"No", true}, {"", true}};
  for (const KeysWord& word : words) {
    PlayerDialog& player = StartWith("[KeysEndPlayer]\r\n1=" + word.stored + "\r\n");
    EXPECT_EQ(player.project.keysEndPlayer, word.keysEnd) << word.stored;
    player.OnOK();
    EXPECT_EQ(host().ended(), word.keysEnd) << "Enter with " << word.stored;
    player.OnCancel();
    EXPECT_EQ(host().ended(), word.keysEnd) << "Esc with " << word.stored;
    // The window's close, and a quitting hotspot's posted close, always end it.
    player.OnClose();
    EXPECT_TRUE(host().ended()) << word.stored;
    EXPECT_EQ(host().result(), kIdCancel);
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

}  // namespace
