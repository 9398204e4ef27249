#include "tests/behaviour/player_test_fixture.h"

namespace {

using namespace player_test;

class PlayerTrackingTest : public PlayerTest {
 protected:
  // Menus 1 and 2 with the given sections, the pass-over sound and the log.
  PlayerDialog& StartWith(const std::string& sections, const std::string& passOverSound = "pass.wav") {
    WriteMenus(2);
    WriteSettings(sections + "[PassOverSound]\r\n1=" + passOverSound + "\r\n[Debug]\r\nLogging=TRUE\r\n");
    PlayerDialog& player = StartActive();
    MarkLog();
    return player;
  }
  std::vector<std::string> Sounds() { return recorder.CallsStartingWith("PlaySoundFile"); }
};

TEST_F(PlayerTrackingTest, EnteringMovingWithinLeavingAtTheRightEdgeAndReEntering) {
  PlayerDialog& player = StartWith("[Rectangles1]\r\n1=10,10,110,60\r\n");
  const Rect hotspot{10, 10, 110, 60};

  player.OnMouseMove({0, 0});
  EXPECT_TRUE(NewPaints().empty());

  player.OnMouseMove({50, 30});
  // Lit from the highlighted picture, then the empty last-lit rectangle.
  EXPECT_EQ(NewPaints(), (std::vector<std::string>{PaintLine(10, 10, 110, 60), PaintLine(0, 0, 0, 0)}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"PlaySoundFile pass.wav 1"});
  EXPECT_EQ(Pixel(10, 10), OnScreen(HighlightColour(1)));
  EXPECT_EQ(Pixel(109, 59), OnScreen(HighlightColour(1)));
  EXPECT_EQ(Pixel(110, 30), OnScreen(NormalColour(1)));
  EXPECT_EQ(Pixel(50, 60), OnScreen(NormalColour(1)));
  EXPECT_EQ(player.litRect, hotspot);
  EXPECT_EQ(player.lastLitRect, hotspot);

  player.OnMouseMove({60, 40});
  EXPECT_TRUE(NewPaints().empty());
  EXPECT_EQ(Sounds().size(), 1u);

  player.OnMouseMove({110, 30});  // the right column lies outside
  EXPECT_EQ(NewPaints(), std::vector<std::string>{PaintLine(10, 10, 110, 60)});
  EXPECT_EQ(Pixel(50, 30), OnScreen(NormalColour(1)));
  EXPECT_EQ(player.litRect, Rect{});
  EXPECT_EQ(player.lastLitRect, hotspot);
  EXPECT_EQ(Sounds().size(), 1u);

  player.OnMouseMove({150, 150});  // outside with nothing lit: nothing at all
  EXPECT_TRUE(NewPaints().empty());

  player.OnMouseMove({109, 30});
  // The last-lit rectangle is this hotspot: nothing is painted back.
  EXPECT_EQ(NewPaints(), std::vector<std::string>{PaintLine(10, 10, 110, 60)});
  EXPECT_EQ(Sounds().size(), 2u);
  EXPECT_EQ(Pixel(50, 30), OnScreen(HighlightColour(1)));
  EXPECT_EQ(player.litRect, hotspot);
}

TEST_F(PlayerTrackingTest, FromOneHotspotStraightIntoAnotherTheNewOneIsPaintedFirst) {
  PlayerDialog& player = StartWith("[Rectangles1]\r\n1=10,10,60,60\r\n2=60,10,110,60\r\n");
  player.OnMouseMove({30, 30});
  NewPaints();
  player.OnMouseMove({80, 30});
  EXPECT_EQ(NewPaints(), (std::vector<std::string>{PaintLine(60, 10, 110, 60), PaintLine(10, 10, 60, 60)}));
  EXPECT_EQ(Sounds().size(), 2u);
  EXPECT_EQ(Pixel(80, 30), OnScreen(HighlightColour(1)));
  EXPECT_EQ(Pixel(30, 30), OnScreen(NormalColour(1)));
  EXPECT_EQ(player.litRect, (Rect{60, 10, 110, 60}));
  EXPECT_EQ(player.lastLitRect, (Rect{60, 10, 110, 60}));
}

TEST_F(PlayerTrackingTest, OverlappingHotspotsKeepTheLitOneAndShowTheOverlapNormal) {
  PlayerDialog& player = StartWith("[Rectangles1]\r\n2=0,0,100,100\r\n5=50,50,150,150\r\n");
  const Rect second{0, 0, 100, 100};
  const Rect fifth{50, 50, 150, 150};

  player.OnMouseMove({120, 120});
  EXPECT_EQ(player.litRect, fifth);
  EXPECT_EQ(Pixel(60, 60), OnScreen(HighlightColour(1)));
  NewPaints();

  player.OnMouseMove({60, 60});  // in both: the lit one stays
  EXPECT_TRUE(NewPaints().empty());
  EXPECT_EQ(player.litRect, fifth);

  player.OnMouseMove({40, 40});
  EXPECT_EQ(NewPaints(), (std::vector<std::string>{PaintLine(0, 0, 100, 100), PaintLine(50, 50, 150, 150)}));
  EXPECT_EQ(player.litRect, second);
  EXPECT_EQ(Pixel(40, 40), OnScreen(HighlightColour(1)));
  EXPECT_EQ(Pixel(60, 60), OnScreen(NormalColour(1)));
  EXPECT_EQ(Pixel(120, 120), OnScreen(NormalColour(1)));

  player.OnMouseMove({180, 180});
  EXPECT_EQ(player.litRect, Rect{});
  player.OnMouseMove({60, 60});  // entering the overlap from outside: the lower position
  EXPECT_EQ(player.litRect, second);
}

TEST_F(PlayerTrackingTest, EnteringAnotherHotspotAfterLeavingAllPaintsTheOldOneBackOnceMore) {
  PlayerDialog& player = StartWith("[Rectangles1]\r\n1=10,10,60,60\r\n2=40,40,100,100\r\n");
  player.OnMouseMove({20, 20});
  player.OnMouseMove({150, 150});
  NewPaints();
  player.OnMouseMove({80, 80});
  EXPECT_EQ(NewPaints(), (std::vector<std::string>{PaintLine(40, 40, 100, 100), PaintLine(10, 10, 60, 60)}));
  EXPECT_EQ(Pixel(80, 80), OnScreen(HighlightColour(1)));
  EXPECT_EQ(Pixel(50, 50), OnScreen(NormalColour(1)));  // the overlap shows the normal picture
  EXPECT_EQ(player.litRect, (Rect{40, 40, 100, 100}));
}

TEST_F(PlayerTrackingTest, RectanglesStoredBackwardsAreNeverLit) {
  PlayerDialog& player = StartWith("[Rectangles1]\r\n1=110,10,10,60\r\n2=10,60,110,10\r\n");
  for (Point point : {Point{50, 30}, Point{10, 10}, Point{109, 59}, Point{110, 60}}) {
    player.OnMouseMove(point);
    EXPECT_FALSE(player.hotspotAt(point).has_value()) << point.x << "," << point.y;
  }
  EXPECT_TRUE(NewPaints().empty());
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(player.litRect, Rect{});
}

TEST_F(PlayerTrackingTest, AnEmptyPassOverSoundLightsSilently) {
  PlayerDialog& player = StartWith("[Rectangles1]\r\n1=10,10,110,60\r\n", "");
  player.OnMouseMove({50, 30});
  EXPECT_EQ(Pixel(50, 30), OnScreen(HighlightColour(1)));
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(PlayerTrackingTest, HotspotsOfTheCurrentMenuOnlyAndTheFirstPositionWins) {
  PlayerDialog& player = StartWith(
      "[Rectangles1]\r\n3=10,10,110,60\r\n7=0,0,200,200\r\n50=0,0,5,5\r\n[Rectangles2]\r\n1=150,150,190,190\r\n");
  EXPECT_EQ(player.hotspotAt({50, 30}), 3);
  EXPECT_EQ(player.hotspotAt({150, 30}), 7);
  EXPECT_EQ(player.hotspotAt({2, 2}), 7);
  EXPECT_EQ(player.hotspotAt({160, 160}), 7);
  EXPECT_EQ(player.hotspotAt({-1, 30}), std::nullopt);
  player.currentMenu = 2;
  EXPECT_EQ(player.hotspotAt({160, 160}), 1);
  EXPECT_EQ(player.hotspotAt({50, 30}), std::nullopt);
}

TEST_F(PlayerTrackingTest, NothingIsTrackedBeforeTheFirstActivation) {
  WriteMenus(1);
  WriteSettings("[Rectangles1]\r\n1=10,10,110,60\r\n[PassOverSound]\r\n1=pass.wav\r\n");
  PlayerDialog& player = Start();
  recorder.calls.clear();
  player.OnMouseMove({50, 30});
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(player.litRect, Rect{});
}

TEST_F(PlayerTrackingTest, DeactivationFreezesTrackingAndReactivationRepaintsNormal) {
  PlayerDialog& player = StartWith("[Rectangles1]\r\n1=10,10,110,60\r\n");
  player.OnMouseMove({50, 30});
  NewPaints();
  recorder.calls.clear();

  player.OnActivate(kActivationInactive);
  EXPECT_TRUE(recorder.calls.empty());  // no repaint asked for
  player.OnMouseMove({150, 150});
  EXPECT_TRUE(NewPaints().empty());
  EXPECT_EQ(Pixel(50, 30), OnScreen(HighlightColour(1)));  // stays lit on the screen
  EXPECT_EQ(player.litRect, (Rect{10, 10, 110, 60}));

  player.OnActivate(kActivationClickActive);
  EXPECT_EQ(player.windowActive, 2u);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"InvalidateRect erase"});
  EXPECT_TRUE(player.OnEraseBkgnd());  // the repaint that follows
  EXPECT_EQ(Pixel(50, 30), OnScreen(NormalColour(1)));
  NewPaints();

  player.OnMouseMove({55, 35});  // still inside the kept lit rectangle: stays unlit
  EXPECT_TRUE(NewPaints().empty());
  EXPECT_EQ(Pixel(55, 35), OnScreen(NormalColour(1)));
  player.OnMouseMove({150, 150});
  player.OnMouseMove({50, 30});
  EXPECT_EQ(Pixel(50, 30), OnScreen(HighlightColour(1)));
}

TEST_F(PlayerTrackingTest, EraseRepaintsTheCurrentMenuNormalAndKeepsTheLitState) {
  PlayerDialog& player = StartWith("[Rectangles1]\r\n1=10,10,110,60\r\n");
  player.OnMouseMove({50, 30});
  NewPaints();
  EXPECT_TRUE(player.OnEraseBkgnd());
  EXPECT_EQ(NewPaints(), std::vector<std::string>{PaintLine(0, 0, 200, 200)});
  EXPECT_EQ(Pixel(50, 30), OnScreen(NormalColour(1)));
  EXPECT_EQ(Pixel(199, 199), OnScreen(NormalColour(1)));
  EXPECT_EQ(player.litRect, (Rect{10, 10, 110, 60}));
  EXPECT_EQ(player.lastLitRect, (Rect{10, 10, 110, 60}));

  player.currentMenu = 2;
  EXPECT_TRUE(player.OnEraseBkgnd());
  EXPECT_EQ(Pixel(0, 0), OnScreen(NormalColour(2)));
}

TEST_F(PlayerTrackingTest, EraseAnswersTrueAlsoWhenThePictureIsMissing) {
  WriteMenus(1);
  PlayerDialog& player = StartActive();
  player.currentMenu = 3;  // no picture loaded for it
  EXPECT_TRUE(player.OnEraseBkgnd());
  EXPECT_EQ(Pixel(0, 0), OnScreen(NormalColour(1)));  // nothing drawn over the old picture
}

TEST_F(PlayerTrackingTest, MinimisedWindowDrawsTheIconCentred) {
  struct Case {
    int clientWidth, clientHeight, iconSize;
    int x, y;
  };
  for (const Case& c : {Case{36, 36, 32, 2, 2}, Case{33, 36, 32, 1, 2}, Case{36, 20, 32, 2, -5},
                        Case{100, 50, 16, 42, 17}}) {
    recorder.metrics[kMetricIconWidth] = c.iconSize;
    recorder.metrics[kMetricIconHeight] = c.iconSize;
    WriteMenus(1, c.clientWidth, c.clientHeight);  // the client area takes the picture's size
    PlayerDialog& player = Start();
    host().iconic = true;
    recorder.calls.clear();
    player.OnPaint();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"DrawIcon " + std::to_string(c.x) + " " + std::to_string(c.y)})
        << c.clientWidth << "x" << c.clientHeight << " icon " << c.iconSize;
  }
}

TEST_F(PlayerTrackingTest, ThePaletteMessageRealisesThePaletteOfTheSlotPaintedLast) {
  WriteIndexedPicture("menu1.bmp", 16);
  WriteIndexedPicture("menu1h.bmp", 4);
  WriteSettings("[Rectangles1]\r\n1=10,10,110,60\r\n");
  PlayerDialog& player = StartActive();

  EXPECT_TRUE(player.OnQueryNewPalette());
  EXPECT_EQ(recorder.CallsStartingWith("SelectPalette").front(), "SelectPalette 16 foreground");
  // Lighting the first time also paints the empty last-lit rectangle from
  // the normal slot; re-entering the same hotspot paints the lit one only.
  player.OnMouseMove({50, 30});
  player.OnMouseMove({150, 150});
  player.OnMouseMove({50, 30});
  recorder.calls.clear();
  EXPECT_TRUE(player.OnQueryNewPalette());
  EXPECT_EQ(recorder.CallsStartingWith("SelectPalette").front(), "SelectPalette 4 foreground");
}

// The window tells what realising a palette came to: a refused palette in
// a message box (the picture is drawn all the same), changed system colours
// by a repaint.
TEST_F(PlayerTrackingTest, RefusedPaletteIsToldAndChangedSystemColoursRepaint) {
  WriteIndexedPicture("menu1.bmp", 16);
  WriteIndexedPicture("menu1h.bmp", 16);
  PlayerDialog& player = StartActive();

  host().dc().realizeChanges = 2;
  EXPECT_TRUE(player.OnQueryNewPalette());
  EXPECT_EQ(recorder.CallsStartingWith("InvalidateRect"), std::vector<std::string>{"InvalidateRect erase"});
  EXPECT_TRUE(recorder.CallsStartingWith("ShowMessageBox").empty());

  recorder.calls.clear();
  host().dc().failSelect = true;
  EXPECT_TRUE(player.OnQueryNewPalette());
  EXPECT_TRUE(player.OnEraseBkgnd());
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"),
            (std::vector<std::string>{"ShowMessageBox SelectPallete failed", "ShowMessageBox SelectPallete failed"}));
  EXPECT_TRUE(recorder.CallsStartingWith("InvalidateRect").empty());
}

TEST_F(PlayerTrackingTest, PaintDrawsNothingWhileNotMinimised) {
  WriteMenus(1);
  PlayerDialog& player = StartActive();
  player.OnPaint();
  EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
