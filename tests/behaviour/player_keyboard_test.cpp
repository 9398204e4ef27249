// The keyboard in the player: Tab and the arrows light hotspots as the
// pointer does, Space and Enter run the lit one, and the window learns the
// menu's hotspots as named buttons.
#include "tests/behaviour/player_test_fixture.h"

namespace {

using namespace player_test;

class PlayerKeyboardTest : public PlayerTest {
 protected:
  // Menus 1 and 2 of 200 x 200 pixels with menu 1's rectangles, actions
  // and quit texts, a pass-over sound and the debug log.
  PlayerDialog& StartWith(const std::string& rects, const std::string& actions = "", const std::string& quits = "",
                          const std::string& more = "") {
    WriteMenus(2);
    WriteSettings("[Rectangles1]\r\n" + rects + "[Executable1]\r\n" + actions + "[QuitAfterExecute1]\r\n" + quits +
                  "[PassOverSound]\r\n1=pass.wav\r\n[SelectSound]\r\n1=select.wav\r\n[Debug]\r\nLogging=TRUE\r\n" +
                  more);
    PlayerDialog& player = StartActive();
    MarkLog();
    return player;
  }
  // The positions lit by pressing key (with shift) count times.
  std::vector<int> LitAfterEach(int key, int count, bool shift = false) {
    std::vector<int> lit;
    for (int press = 0; press < count; ++press) {
      EXPECT_TRUE(dialog->OnKeyDown(key, KeyModifiers{.shift = shift}));
      lit.push_back(dialog->litPosition.value_or(0));
    }
    return lit;
  }
};

// Positions 1, 3, 4 and 6 can be lit; 2 is dragged the wrong way, 5 lies
// wholly inside 1, 7 lies off the picture, 8 is empty.
const char kMixedRects[] =
    "1=10,10,60,60\r\n2=90,10,70,60\r\n3=100,10,150,60\r\n4=10,100,60,150\r\n5=20,20,40,40\r\n"
    "6=150,150,250,250\r\n7=300,10,350,60\r\n8=0,0,0,0\r\n";

TEST_F(PlayerKeyboardTest, TabVisitsTheReachableHotspotsInPositionOrderAndWraps) {
  PlayerDialog& player = StartWith(kMixedRects);
  EXPECT_EQ(player.reachablePositions, (std::vector<int>{1, 3, 4, 6}));
  EXPECT_EQ(LitAfterEach(kKeyTab, 5), (std::vector<int>{1, 3, 4, 6, 1}));
  EXPECT_EQ(LitAfterEach(kKeyTab, 3, true), (std::vector<int>{6, 4, 3}));
}

TEST_F(PlayerKeyboardTest, ShiftTabWithNothingLitStartsAtTheLast) {
  StartWith(kMixedRects);
  EXPECT_EQ(LitAfterEach(kKeyTab, 2, true), (std::vector<int>{6, 4}));
}

TEST_F(PlayerKeyboardTest, AMenuWithoutHotspotsLightsNothing) {
  PlayerDialog& player = StartWith("");
  EXPECT_TRUE(player.OnKeyDown(kKeyTab, {}));
  EXPECT_TRUE(player.OnKeyDown(kKeyRight, {}));
  EXPECT_FALSE(player.litPosition);
  EXPECT_TRUE(NewPaints().empty());
  EXPECT_TRUE(recorder.CallsStartingWith("PlaySoundFile").empty());
}

TEST_F(PlayerKeyboardTest, KeyboardLightingPaintsAndSoundsAsThePointerDoes) {
  PlayerDialog& player = StartWith("1=10,10,60,60\r\n2=100,10,150,60\r\n");
  player.OnKeyDown(kKeyTab, {});
  EXPECT_EQ(NewPaints(), (std::vector<std::string>{PaintLine(10, 10, 60, 60), PaintLine(0, 0, 0, 0)}));
  player.OnKeyDown(kKeyTab, {});
  EXPECT_EQ(NewPaints(), (std::vector<std::string>{PaintLine(100, 10, 150, 60), PaintLine(10, 10, 60, 60)}));
  EXPECT_EQ(recorder.CallsStartingWith("PlaySoundFile"),
            (std::vector<std::string>{"PlaySoundFile pass.wav 1", "PlaySoundFile pass.wav 1"}));
  EXPECT_EQ(Pixel(120, 30), OnScreen(HighlightColour(1)));
  EXPECT_EQ(Pixel(30, 30), OnScreen(NormalColour(1)));
  EXPECT_EQ(player.litRect, (Rect{100, 10, 150, 60}));
  EXPECT_EQ(player.lastLitRect, (Rect{100, 10, 150, 60}));
  EXPECT_EQ(recorder.CallsStartingWith("FocusClientTarget"),
            (std::vector<std::string>{"FocusClientTarget 0", "FocusClientTarget 1"}));
}

TEST_F(PlayerKeyboardTest, PointerAndKeyboardShareTheLitHotspot) {
  PlayerDialog& player = StartWith("1=10,10,60,60\r\n2=100,10,150,60\r\n3=10,100,60,150\r\n");
  player.OnMouseMove({120, 30});
  EXPECT_EQ(player.litPosition, 2);
  // Tab goes on from the hotspot the pointer lit.
  EXPECT_EQ(LitAfterEach(kKeyTab, 1), std::vector<int>{3});
  NewPaints();
  // The pointer still resting over hotspot 2 takes it back when it moves.
  player.OnMouseMove({121, 30});
  EXPECT_EQ(player.litPosition, 2);
  EXPECT_EQ(NewPaints(), (std::vector<std::string>{PaintLine(100, 10, 150, 60), PaintLine(10, 100, 60, 150)}));
  // Moving off all hotspots puts out what the keyboard lit, too.
  player.OnKeyDown(kKeyTab, {});
  player.OnMouseMove({190, 190});
  EXPECT_FALSE(player.litPosition);
  EXPECT_EQ(player.litRect, Rect{});
}

struct ArrowCase {
  const char* name;
  int from;
  int key;
  int expected;  // 0: stays
};

// A plus of hotspots round a centre one (1), a far one right of the right
// one, and one at exactly 45 degrees down and right of the centre:
//          2
//       3  1  4  5
//          6     7
const char kPlusRects[] =
    "1=80,80,120,120\r\n2=80,10,120,50\r\n3=10,80,50,120\r\n4=140,80,180,120\r\n5=190,80,199,120\r\n"
    "6=80,150,120,190\r\n7=150,150,190,190\r\n";

TEST_F(PlayerKeyboardTest, ArrowsLightTheNearestCentreWithin45Degrees) {
  const std::vector<ArrowCase> cases = {
      {"up from the centre", 1, kKeyUp, 2},
      {"left from the centre", 1, kKeyLeft, 3},
      {"right from the centre: the nearer of two", 1, kKeyRight, 4},
      {"down from the centre: straight below beats the diagonal", 1, kKeyDown, 6},
      {"up from the right one: the top one lies within 45 degrees", 4, kKeyUp, 2},
      {"up from the far right one: the top one lies further off", 5, kKeyUp, 0},
      {"right from the far right one: nothing lies there", 5, kKeyRight, 0},
      {"down from the left one: exactly 45 degrees counts", 3, kKeyDown, 6},
      {"up from the lower right one: the nearer of two", 7, kKeyUp, 4},
      {"down from the top one", 2, kKeyDown, 1},
  };
  for (const ArrowCase& c : cases) {
    PlayerDialog& player = StartWith(kPlusRects);
    while (player.litPosition != c.from) player.OnKeyDown(kKeyTab, {});
    EXPECT_TRUE(player.OnKeyDown(c.key, {})) << c.name;
    EXPECT_EQ(player.litPosition, c.expected ? c.expected : c.from) << c.name;
  }
}

TEST_F(PlayerKeyboardTest, AnArrowWithNothingLitLightsTheFirstHotspot) {
  PlayerDialog& player = StartWith(kPlusRects);
  player.OnKeyDown(kKeyLeft, {});
  EXPECT_EQ(player.litPosition, 1);
}

TEST_F(PlayerKeyboardTest, SpaceRunsTheLitHotspotAndEnterOnlyWhenTheKeyboardLitIt) {
  PlayerDialog& player =
      StartWith("1=10,10,60,60\r\n2=100,10,150,60\r\n", "1=first.exe\r\n2=second.exe -x\r\n", "1=FALSE\r\n2=FALSE\r\n");
  // Nothing lit: Space does nothing, Enter is left to the window (it ends
  // the player).
  EXPECT_TRUE(player.OnKeyDown(kKeySpace, {}));
  EXPECT_FALSE(player.OnKeyDown(kKeyReturn, {}));
  EXPECT_TRUE(recorder.CallsStartingWith("ShellExecuteFile").empty());

  player.OnMouseMove({20, 20});
  EXPECT_FALSE(player.OnKeyDown(kKeyReturn, {})) << "lit by the pointer, Enter stays the window's";
  EXPECT_TRUE(player.OnKeyDown(kKeySpace, {}));
  EXPECT_EQ(recorder.CallsStartingWith("ShellExecuteFile"),
            std::vector<std::string>{"ShellExecuteFile open [first.exe] none 1"});

  recorder.calls.clear();
  player.OnKeyDown(kKeyTab, {});
  EXPECT_TRUE(player.OnKeyDown(kKeyReturn, {}));
  EXPECT_EQ(recorder.CallsStartingWith("ShellExecuteFile"),
            std::vector<std::string>{"ShellExecuteFile open [second.exe] [-x] 1"});
  EXPECT_EQ(recorder.CallsStartingWith("PlaySoundFile select"), std::vector<std::string>{"PlaySoundFile select.wav 1"});
  EXPECT_FALSE(host().ended());
}

TEST_F(PlayerKeyboardTest, SpaceOnAGoToMenuHotspotChangesTheMenuAndItsButtons) {
  PlayerDialog& player = StartWith("1=10,10,60,60\r\n", "1=_menu2\r\n", "1=FALSE\r\n",
                                   "[Rectangles2]\r\n1=100,100,150,150\r\n2=10,10,50,50\r\n[Executable2]\r\n"
                                   "1=\\docs\\guide.pdf\r\n2=\r\n[QuitAfterExecute2]\r\n2=TRUE\r\n");
  player.OnKeyDown(kKeyTab, {});
  player.OnKeyDown(kKeySpace, {});
  EXPECT_EQ(player.currentMenu, 2);
  EXPECT_FALSE(player.litPosition);
  EXPECT_FALSE(player.litByKeyboard);
  EXPECT_EQ(host().clientTargets,
            (ClientTargets{{Rect{100, 100, 150, 150}, "guide.pdf"}, {Rect{10, 10, 50, 50}, "Quit"}}));
  EXPECT_EQ(LitAfterEach(kKeyTab, 1), std::vector<int>{1});
}

TEST_F(PlayerKeyboardTest, KeysDoNothingWhileTheWindowIsInactive) {
  PlayerDialog& player = StartWith("1=10,10,60,60\r\n");
  player.OnActivate(kActivationInactive);
  EXPECT_FALSE(player.OnKeyDown(kKeyTab, {}));
  EXPECT_FALSE(player.litPosition);
  EXPECT_TRUE(NewPaints().empty());
}

TEST_F(PlayerKeyboardTest, TheWindowGetsTheMenusHotspotsNamedFromTheirActions) {
  StartWith(
      "1=0,0,10,10\r\n2=20,0,30,10\r\n3=40,0,50,10\r\n4=60,0,70,10\r\n5=80,0,90,10\r\n6=100,0,110,10\r\n"
      "7=120,0,130,10\r\n8=140,0,150,10\r\n9=160,0,150,10\r\n",
      "1=_menu2\r\n2=C:\\Tools\\setup.exe /quiet\r\n3=docs/read me.txt\r\n4=\r\n5=\r\n6=_menu41\r\n"
      "7=notes.txt\r\n8=_Menu2\r\n9=hidden.exe\r\n",
      "4=TRUE\r\n5=FALSE\r\n7=TRUE\r\n");
  EXPECT_EQ(host().clientTargets, (ClientTargets{{Rect{0, 0, 10, 10}, "Menu 2"},
                                                 {Rect{20, 0, 30, 10}, "setup.exe"},
                                                 {Rect{40, 0, 50, 10}, "read"},
                                                 {Rect{60, 0, 70, 10}, "Quit"},
                                                 {Rect{80, 0, 90, 10}, ""},
                                                 {Rect{100, 0, 110, 10}, ""},
                                                 {Rect{120, 0, 130, 10}, "notes.txt"},
                                                 {Rect{140, 0, 150, 10}, "_Menu2"}}));
}

}  // namespace
