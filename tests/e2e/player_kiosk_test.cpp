// The player on a kiosk: full screen with the picture 1:1 or scaled, the
// pointer mapped onto the picture, hotspots lit and run from the keyboard,
// and keys that need not end the show.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

std::string Stored(const QRect& rect) {
  return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + "," +
         std::to_string(rect.left() + rect.width()) + "," + std::to_string(rect.top() + rect.height());
}

class PlayerKioskTest : public EndToEndTest {
 protected:
  // Menus 1 and 2 of width x height; menu 1's hotspot 1 goes to menu 2,
  // hotspot 2 runs nothing and stays, menu 2's hotspot quits.
  void WriteProject(int width, int height, const std::vector<std::pair<std::string, std::string>>& kiosk,
                    const QRect& first, const QRect& second) {
    width_ = width;
    height_ = height;
    ASSERT_TRUE(project.CopyFromBuild("menurun"));
    for (int menu = 1; menu <= 2; ++menu) {
      ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + ".bmp", Picture(menu, false)));
      ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + "h.bmp", Picture(menu, true)));
    }
    std::vector<SettingsSection> sections = {{"General", {{"Title", "Kiosk"}}},
                                             {"Rectangles1", {{"1", Stored(first)}, {"2", Stored(second)}}},
                                             {"Executable1", {{"1", "_menu2"}, {"2", ""}}},
                                             {"QuitAfterExecute1", {{"1", "FALSE"}, {"2", "FALSE"}}},
                                             {"Rectangles2", {{"1", Stored(first)}}},
                                             {"Executable2", {{"1", ""}}},
                                             {"QuitAfterExecute2", {{"1", "TRUE"}}}};
    for (const auto& [section, word] : kiosk) sections.push_back({section, {{"1", word}}});
    ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText(sections)));
  }

  void StartPlayer() {
    ASSERT_TRUE(desktop->MoveMouse(kScreenWidth - 1, kScreenHeight - 1));
    player = Start("menurun");
    ASSERT_TRUE(player.started());
    ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid())) << "the player shows no active window";
  }

  BmpSpec Picture(int menu, bool lit) const { return MenuPicture(menu, lit, width_, height_); }

  // The colours of a menu with one hotspot lit.
  PictureColors Expected(int menu, const QRect& lit) const {
    return [normal = ColorsOf(Picture(menu, false)), highlighted = ColorsOf(Picture(menu, true)), lit](int x, int y) {
      return lit.contains(x, y) ? highlighted(x, y) : normal(x, y);
    };
  }
  // Pixels of the visible part of the picture, placed with its top left at
  // origin, that differ from the menu.
  int Differences(QPoint origin, int menu, const QRect& lit) const {
    const QRect visible = QRect(-origin, QSize(kScreenWidth, kScreenHeight)) & QRect(0, 0, width_, height_);
    return CountDifferentPixels(screen, origin, Expected(menu, lit), visible);
  }
  bool Shows(QPoint origin, int menu, const QRect& lit) {
    return WaitForScreen([&](const QImage&) { return Differences(origin, menu, lit) == 0; });
  }
  // Screen pixels of `area` that are not black.
  int NotBlack(const QRect& area) const {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) count += ScreenColor(screen, x, y) != 0 ? 1 : 0;
    return count;
  }

  int width_ = 0;
  int height_ = 0;
  ChildProcess player;
};

TEST_F(PlayerKioskTest, CenterPlacesTheWindowInTheMiddleOfTheScreen) {
  const QRect first(20, 20, 100, 60);
  WriteProject(320, 240, {{"WindowPlacement", "Center"}}, first, QRect(140, 20, 100, 60));
  StartPlayer();
  // The window of 326 x 265 (the picture in the classic frame) centred; no
  // window manager draws the frame, so the picture starts at its corner.
  const QPoint origin((kScreenWidth - 326) / 2, (kScreenHeight - 265) / 2);
  EXPECT_TRUE(Shows(origin, 1, {})) << Differences(origin, 1, {}) << " pixels differ from menu 1";
  const std::optional<WindowId> window = desktop->FindWindowOf(player.pid());
  ASSERT_TRUE(window);
  EXPECT_EQ(desktop->WindowGeometry(*window), QRect(origin, QSize(320, 240)));
  const QPoint over = origin + first.center();
  ASSERT_TRUE(desktop->MoveMouse(over.x(), over.y()));
  EXPECT_TRUE(Shows(origin, 1, first)) << Differences(origin, 1, first) << " pixels differ with hotspot 1 lit";
}

TEST_F(PlayerKioskTest, FullScreenShowsThePictureOneToOneInTheMiddleOnBlack) {
  const QRect first(20, 20, 100, 60);
  WriteProject(320, 240, {{"WindowPlacement", "FullScreen"}}, first, QRect(140, 20, 100, 60));
  StartPlayer();
  const QPoint origin((kScreenWidth - 320) / 2, (kScreenHeight - 240) / 2);
  EXPECT_TRUE(Shows(origin, 1, {})) << Differences(origin, 1, {}) << " pixels differ from menu 1 in the middle";
  const std::optional<WindowId> window = desktop->FindWindowOf(player.pid());
  ASSERT_TRUE(window);
  EXPECT_EQ(desktop->WindowGeometry(*window), QRect(0, 0, kScreenWidth, kScreenHeight));
  // The border all round is black.
  EXPECT_EQ(NotBlack(QRect(0, 0, kScreenWidth, origin.y())), 0);
  EXPECT_EQ(NotBlack(QRect(0, origin.y() + 240, kScreenWidth, kScreenHeight - origin.y() - 240)), 0);
  EXPECT_EQ(NotBlack(QRect(0, origin.y(), origin.x(), 240)), 0);
  EXPECT_EQ(NotBlack(QRect(origin.x() + 320, origin.y(), kScreenWidth - origin.x() - 320, 240)), 0);

  // The pointer over the picture's hotspot lights it, a click there runs it.
  const QPoint over = origin + first.center();
  ASSERT_TRUE(desktop->MoveMouse(over.x(), over.y()));
  EXPECT_TRUE(Shows(origin, 1, first)) << Differences(origin, 1, first) << " pixels differ with hotspot 1 lit";
  ASSERT_TRUE(desktop->Click());
  EXPECT_TRUE(Shows(origin, 2, {})) << Differences(origin, 2, {}) << " pixels differ from menu 2";
}

TEST_F(PlayerKioskTest, FullScreenCropsALargerPictureRoundItsMiddle) {
  WriteProject(1200, 900, {{"WindowPlacement", "FullScreen"}}, QRect(500, 400, 200, 100), QRect(0, 0, 50, 50));
  StartPlayer();
  const QPoint origin((kScreenWidth - 1200) / 2, (kScreenHeight - 900) / 2);
  EXPECT_TRUE(Shows(origin, 1, {})) << Differences(origin, 1, {}) << " pixels differ from the picture's middle";
}

TEST_F(PlayerKioskTest, FullScreenScaledFitsThePictureKeepingItsAspect) {
  // Flat colours, so that smooth scaling leaves the inner pixels as they are.
  width_ = 400;
  height_ = 200;
  const QRect hotspot(100, 50, 100, 100);
  ASSERT_TRUE(project.CopyFromBuild("menurun"));
  auto flat = [&](std::uint32_t left, std::uint32_t right) {
    BmpSpec bmp;
    bmp.width = width_;
    bmp.height = height_;
    bmp.pixel = [left, right](int x, int) { return x < 200 ? left : right; };
    return bmp;
  };
  ASSERT_TRUE(project.WritePicture("menu1.bmp", flat(0x2060a0, 0xa06020)));
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", flat(0xf0f000, 0x00f0f0)));
  ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText({{"WindowPlacement", {{"1", "FullScreenScaled"}}},
                                                             {"Rectangles1", {{"1", Stored(hotspot)}}},
                                                             {"Executable1", {{"1", ""}}}})));
  StartPlayer();
  // 400 x 200 scaled by 2.56 is 1024 x 512, 128 rows of black above and below.
  auto shows = [&](std::uint32_t litLeft) {
    return ScreenColor(screen, 100, 300) == 0x2060a0 && ScreenColor(screen, 900, 600) == 0xa06020 &&
           ScreenColor(screen, 600, 131) == 0xa06020 && ScreenColor(screen, 600, 636) == 0xa06020 &&
           ScreenColor(screen, 384, 384) == litLeft && ScreenColor(screen, 500, 124) == 0 &&
           ScreenColor(screen, 500, 643) == 0;
  };
  EXPECT_TRUE(WaitForScreen([&](const QImage&) { return shows(0x2060a0); }))
      << std::hex << ScreenColor(screen, 100, 300) << " " << ScreenColor(screen, 900, 600) << " "
      << ScreenColor(screen, 500, 124) << " " << ScreenColor(screen, 500, 643);
  // The hotspot scaled with the picture: 256..511 across and down.
  ASSERT_TRUE(desktop->MoveMouse(260, 260));
  EXPECT_TRUE(WaitForScreen([&](const QImage&) { return shows(0xf0f000); }))
      << std::hex << ScreenColor(screen, 384, 384);
  ASSERT_TRUE(desktop->MoveMouse(250, 260));
  EXPECT_TRUE(WaitForScreen([&](const QImage&) { return shows(0x2060a0); })) << "left of the scaled hotspot";
}

TEST_F(PlayerKioskTest, FullScreenScaledScalesTheClipWithThePicture) {
  ASSERT_TRUE(project.CopyFromBuild("menurun"));
  constexpr unsigned kFlat = 0x406080;
  BmpSpec flat;
  flat.width = 320;
  flat.height = 240;
  flat.pixel = [](int, int) { return kFlat; };
  ASSERT_TRUE(project.WritePicture("menu1.bmp", flat));
  ASSERT_TRUE(RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=15", "-t", "8",
                       "-c:v", "mjpeg", "-q:v", "3", project.Path("clip.avi")},
                      OnDisplay(server->display()), Milliseconds(30000)))
      << "ffmpeg could not make the clip";
  ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText({{"WindowPlacement", {{"1", "FullScreenScaled"}}},
                                                             {"AviFileName1", {{"1", "clip.avi"}}},
                                                             {"AviAlignment", {{"1", "Center"}}}})));
  StartPlayer();
  // 320 x 240 scaled by 3.2 fills the screen; the clip centred at 80,60 in
  // the picture shows at 256,192, 512 x 384 pixels.
  const QRect clip(256, 192, 512, 384);
  auto notFlat = [&](const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
      for (int x = area.left(); x <= area.right(); x += 2) count += ScreenColor(screen, x, y) != kFlat ? 1 : 0;
    return count;
  };
  EXPECT_TRUE(WaitForScreen([&](const QImage&) {
    return notFlat(clip) > (clip.width() / 2) * (clip.height() / 2) * 9 / 10 &&
           notFlat(QRect(0, 0, kScreenWidth, clip.top() - 2)) == 0 &&
           notFlat(QRect(0, clip.bottom() + 3, kScreenWidth, kScreenHeight - clip.bottom() - 3)) == 0 &&
           notFlat(QRect(0, clip.top(), clip.left() - 2, clip.height())) == 0 &&
           notFlat(QRect(clip.right() + 3, clip.top(), kScreenWidth - clip.right() - 3, clip.height())) == 0;
  })) << notFlat(clip)
      << " clip pixels sampled unlike the picture, " << notFlat(QRect(0, 0, kScreenWidth, clip.top() - 2))
      << " above it";
}

TEST_F(PlayerKioskTest, TabLightsTheHotspotsInOrderAndSpaceRunsTheLitOne) {
  const QRect first(20, 20, 100, 60);
  const QRect second(140, 20, 100, 60);
  WriteProject(320, 240, {}, first, second);
  StartPlayer();
  ASSERT_TRUE(Shows({0, 0}, 1, {}));
  ASSERT_TRUE(desktop->Key("Tab"));
  EXPECT_TRUE(Shows({0, 0}, 1, first)) << Differences({0, 0}, 1, first) << " pixels differ with hotspot 1 lit";
  ASSERT_TRUE(desktop->Key("Tab"));
  EXPECT_TRUE(Shows({0, 0}, 1, second)) << Differences({0, 0}, 1, second) << " pixels differ with hotspot 2 lit";
  ASSERT_TRUE(desktop->Key("shift+Tab"));
  EXPECT_TRUE(Shows({0, 0}, 1, first)) << "Shift+Tab did not go back to hotspot 1";
  ASSERT_TRUE(desktop->Key("space"));
  EXPECT_TRUE(Shows({0, 0}, 2, {})) << Differences({0, 0}, 2, {}) << " pixels differ from menu 2";
  // Enter runs what the keyboard lit: menu 2's hotspot quits.
  ASSERT_TRUE(desktop->Key("Right"));
  EXPECT_TRUE(Shows({0, 0}, 2, first));
  ASSERT_TRUE(desktop->Key("Return"));
  EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0);
}

TEST_F(PlayerKioskTest, EscapeAndEnterEndThePlayerOnlyWhenTheKeysMay) {
  for (const bool keysEnd : {true, false}) {
    WriteProject(320, 240, {{"KeysEndPlayer", keysEnd ? "TRUE" : "FALSE"}}, QRect(20, 20, 100, 60),
                 QRect(140, 20, 100, 60));
    for (const char* key : {"Escape", "Return"}) {
      StartPlayer();
      ASSERT_TRUE(Shows({0, 0}, 1, {}));
      ASSERT_TRUE(desktop->Key(key));
      if (keysEnd) {
        EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0) << key;
        continue;
      }
      EXPECT_FALSE(player.WaitForExit(Milliseconds(700)).has_value()) << key << " ended the player";
      EXPECT_TRUE(player.running());
      // A quitting hotspot still ends it: Tab, Space to menu 2, Tab to its
      // quit hotspot, Enter.
      for (const char* step : {"Tab", "space", "Tab"}) ASSERT_TRUE(desktop->Key(step));
      ASSERT_TRUE(Shows({0, 0}, 2, QRect(20, 20, 100, 60))) << "after " << key;
      ASSERT_TRUE(desktop->Key("Return"));
      EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0) << "the quit hotspot after " << key;
    }
  }
}

// Alt+F4 or the title bar's close button under a window manager: what it
// sends is ignored when the keys may not end the show, and ends it when
// they may; a quitting hotspot and SIGTERM end it either way.
TEST_F(PlayerKioskTest, TheDesktopsCloseRequestEndsThePlayerOnlyWhenTheKeysMay) {
  const QRect first(20, 20, 100, 60);
  for (const bool keysEnd : {true, false}) {
    WriteProject(320, 240, {{"KeysEndPlayer", keysEnd ? "TRUE" : "FALSE"}}, first, QRect(140, 20, 100, 60));
    StartPlayer();
    ASSERT_TRUE(Shows({0, 0}, 1, {}));
    const std::optional<WindowId> window = desktop->FindWindowOf(player.pid());
    ASSERT_TRUE(window);
    ASSERT_TRUE(desktop->RequestClose(*window));
    if (keysEnd) {
      EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0);
      continue;
    }
    // Handled before the key behind it: the hotspot lit by Tab shows that
    // the player is past the request and still there.
    ASSERT_TRUE(desktop->Key("Tab"));
    EXPECT_TRUE(Shows({0, 0}, 1, first)) << "the player did not go on after the close request";
    EXPECT_TRUE(player.running()) << "the close request ended the player";
    ASSERT_TRUE(desktop->Key("space"));
    ASSERT_TRUE(Shows({0, 0}, 2, {}));
    ASSERT_TRUE(desktop->Key("Tab"));
    ASSERT_TRUE(desktop->Key("Return"));
    EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0) << "the quit hotspot";

    StartPlayer();
    ASSERT_TRUE(Shows({0, 0}, 1, {}));
    ::kill(player.pid(), SIGTERM);
    EXPECT_TRUE(WaitUntil([&] { return !player.running(); })) << "SIGTERM did not end the player";
  }
}

// [IdleReturn] 2: two seconds after the last input on menu 2, menu 1 is
// back, and the player runs on.
TEST_F(PlayerKioskTest, IdleReturnBringsMenuOneBackAfterTheTimeWithoutInput) {
  const QRect first(20, 20, 100, 60);
  WriteProject(320, 240, {{"IdleReturn", "2"}}, first, QRect(140, 20, 100, 60));
  StartPlayer();
  ASSERT_TRUE(Shows({0, 0}, 1, {}));
  ASSERT_TRUE(desktop->MoveMouse(first.center().x(), first.center().y()));
  ASSERT_TRUE(desktop->Click());
  // Off the hotspots, so that nothing lit hides the return.
  ASSERT_TRUE(desktop->MoveMouse(300, 220));
  EXPECT_TRUE(Shows({0, 0}, 2, {})) << "the click did not lead to menu 2";
  EXPECT_TRUE(Shows({0, 0}, 1, {})) << Differences({0, 0}, 1, {}) << " pixels differ from menu 1";
  EXPECT_TRUE(player.running());
}

}  // namespace
