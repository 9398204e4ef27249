// The generated demo project works in the player: menu 1 with its clip,
// a button lit under the pointer, "More demos" leading to menu 2.
#include <gtest/gtest.h>

#include "common/profile_document.h"
#include "common/project_settings.h"
#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/pixels.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The intro clip is 160 x 120, centred.
const QRect kClip(240, 180, 160, 120);

class DemoProjectTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string generator = (TempProject::BuildBinaryFolder() / "make_demo").string();
    ASSERT_TRUE(RunTool({generator, project.folder().string()}, OnDisplay(server->display()), Milliseconds(60000)))
        << "make_demo failed";
    ASSERT_TRUE(project.CopyFromBuild("menurun"));
  }

  // Hotspot k of the menu as the generated settings file stores it.
  QRect Hotspot(int menu, int k) const {
    const ProfileDocument settings(project.ReadText("menurun.ini"));
    const auto text = settings.Find("Rectangles" + std::to_string(menu), std::to_string(k));
    const Rect rect = ParseHotspotRect(std::string(text.value_or("")));
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
  }
  std::string Action(int menu, int k) const {
    const ProfileDocument settings(project.ReadText("menurun.ini"));
    return std::string(settings.Find("Executable" + std::to_string(menu), std::to_string(k)).value_or("?"));
  }

  QImage Picture(const std::string& name) const {
    return QImage(QString::fromStdString(project.Path(name))).convertToFormat(QImage::Format_RGB32);
  }
  // Pixels of the window that differ from the picture, leaving out `skipped`.
  int Differences(const QImage& picture, const QRect& skipped) const {
    const PictureColors colors = [&](int x, int y) { return static_cast<unsigned>(picture.pixel(x, y) & 0xFFFFFF); };
    return CountDifferentPixels(screen, {0, 0}, colors, QRect(0, 0, kWidth, kHeight)) -
           CountDifferentPixels(screen, {0, 0}, colors, skipped);
  }
};

TEST_F(DemoProjectTest, LitPicturesDifferOnlyInsideTheHotspotsAndInEachOfThem) {
  for (int menu = 1; menu <= 3; ++menu) {
    SCOPED_TRACE("menu " + std::to_string(menu));
    const QImage normal = Picture("menu" + std::to_string(menu) + ".bmp");
    const QImage lit = Picture("menu" + std::to_string(menu) + "h.bmp");
    ASSERT_EQ(normal.size(), QSize(kWidth, kHeight));
    ASSERT_EQ(lit.size(), normal.size());
    std::vector<QRect> hotspots;
    for (int k = 1; k <= 3; ++k) hotspots.push_back(Hotspot(menu, k));
    std::vector<int> litInside(hotspots.size(), 0);
    int litOutside = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (normal.pixel(x, y) == lit.pixel(x, y)) continue;
        bool inside = false;
        for (std::size_t k = 0; k < hotspots.size(); ++k) {
          if (hotspots[k].contains(x, y)) {
            ++litInside[k];
            inside = true;
          }
        }
        if (!inside) ++litOutside;
      }
    }
    EXPECT_EQ(litOutside, 0);
    for (std::size_t k = 0; k < hotspots.size(); ++k) {
      EXPECT_GT(litInside[k], hotspots[k].width() * hotspots[k].height() / 2) << "hotspot " << k + 1 << " barely lights";
    }
  }
}

TEST_F(DemoProjectTest, PlayerShowsTheDemoAndFollowsItsButtons) {
  const QRect moreDemos = Hotspot(1, 2);
  const QRect quit = Hotspot(2, 3);
  ASSERT_EQ(Action(1, 2), "_menu2");
  ASSERT_EQ(Action(2, 3), "");
  const QImage menu1 = Picture("menu1.bmp");
  const QImage menu1Lit = Picture("menu1h.bmp");
  const QImage menu2 = Picture("menu2.bmp");
  ASSERT_EQ(menu1.size(), QSize(kWidth, kHeight));
  ASSERT_EQ(menu2.size(), QSize(kWidth, kHeight));
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));
  ChildProcess player = Start("menurun");
  // The player follows the pointer only once its window is active.
  const auto window = desktop->FindActiveWindowOf(player.pid());
  ASSERT_TRUE(window) << "the player shows no active window";
  EXPECT_TRUE(WaitUntil([&] { return desktop->WindowName(*window) == "Menurun demo"; }));
  EXPECT_TRUE(WaitUntil([&] { return desktop->WindowGeometry(*window) == QRect(0, 0, kWidth, kHeight); }));

  // The intro clip plays in the middle; the rest is menu 1.
  EXPECT_TRUE(WaitForScreen([&](const QImage&) {
    return Differences(menu1, kClip) == 0 &&
           CountDifferentPixels(screen, {0, 0}, [&](int x, int y) { return menu1.pixel(x, y) & 0xFFFFFFu; }, kClip) >
               kClip.width() * kClip.height() / 2;
  })) << "menu 1 with its clip is not on show";

  // Pointing at "More demos" lights it from menu1h.bmp.
  ASSERT_TRUE(desktop->MoveMouse(moreDemos.center().x(), moreDemos.center().y()));
  const PictureColors lit = [&](int x, int y) {
    return static_cast<unsigned>((moreDemos.contains(x, y) ? menu1Lit : menu1).pixel(x, y) & 0xFFFFFF);
  };
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, {0, 0}, lit, moreDemos) == 0 && Differences(menu1, kClip.united(moreDemos)) == 0;
  })) << "\"More demos\" does not light";

  ASSERT_TRUE(desktop->Click());
  // Menu 2 has no clip; its "Back" button lies under the pointer.
  EXPECT_TRUE(WaitForScreen([&](const QImage&) { return Differences(menu2, moreDemos) == 0; }))
      << Differences(menu2, moreDemos) << " pixels differ from menu 2";

  ASSERT_TRUE(desktop->MoveMouse(quit.center().x(), quit.center().y()));
  ASSERT_TRUE(desktop->Click());
  EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0) << "\"Quit\" did not end the player";
}

}  // namespace
