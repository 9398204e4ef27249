// The demo as an author hands it on from an installed system (see
// handon_author_test.cpp), run in a minimal Debian root: menu 1 with its
// clip, a button lit under the pointer, a hotspot's program started with
// the user's environment, and the next menu.
//
// Set by CTest besides the fixture's variables: MENURUN_HANDON_COPY, the
// folder to hand on (the copy on the stick, or the disc image read back).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/profile_document.h"
#include "common/project_settings.h"
#include "tests/e2e/support/pixels.h"
#include "tests/handon/handon_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The intro clip is 160 x 120, centred.
const QRect kClip(240, 180, 160, 120);

class HandOnDemoTest : public HandOnTest {
 protected:
  void SetUp() override {
    HandOnTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const fs::path copy = Environment("MENURUN_HANDON_COPY");
    ASSERT_TRUE(fs::is_regular_file(copy / "menurun")) << copy << " holds no hand-on copy: run make test-handon";
    fs::copy(copy, InProject(""), fs::copy_options::recursive);
  }

  // Hotspot k of the menu as the copy's settings file stores it.
  QRect Hotspot(int menu, int k) const {
    const ProfileDocument settings(ReadFile(InProject("menurun.ini")));
    const auto text = settings.Find("Rectangles" + std::to_string(menu), std::to_string(k));
    const Rect rect = ParseHotspotRect(std::string(text.value_or("")));
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
  }

  QImage Picture(const std::string& name) const {
    return QImage(QString::fromStdString(InProject(name).string())).convertToFormat(QImage::Format_RGB32);
  }
  // Pixels of `area` on the screen that differ from the picture.
  int Differences(const QImage& picture, const QRect& area) const {
    const PictureColors colors = [&](int x, int y) { return static_cast<unsigned>(picture.pixel(x, y) & 0xFFFFFF); };
    return CountDifferentPixels(screen, {0, 0}, colors, area);
  }
  int DifferencesAroundClip(const QImage& picture) const {
    return Differences(picture, QRect(0, 0, kWidth, kHeight)) - Differences(picture, kClip);
  }
};

TEST_F(HandOnDemoTest, PlayerShowsTheMenuWithItsClipLightsAButtonStartsTheAuthorsProgramAndChangesMenus) {
  const QImage menu1 = Picture("menu1.bmp");
  const QImage lit1 = Picture("menu1h.bmp");
  const QImage menu2 = Picture("menu2.bmp");
  ASSERT_EQ(menu1.size(), QSize(kWidth, kHeight));
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));
  ChildProcess player = StartInRoot(Starter("menurun"));
  ASSERT_TRUE(player.started());
  ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid(), Milliseconds(60000))) << "the player shows no active window";

  ASSERT_TRUE(WaitForScreen([&](const QImage&) {
    return DifferencesAroundClip(menu1) == 0 && Differences(menu1, kClip) > kClip.width() * kClip.height() / 2;
  }, Milliseconds(30000))) << "menu 1 with its clip is not on the screen";
  const QImage frame = screen.copy(kClip);
  ASSERT_TRUE(WaitForScreen([&](const QImage&) { return screen.copy(kClip) != frame; })) << "the clip does not play";

  const QRect readMe = Hotspot(1, 1);
  ASSERT_TRUE(desktop->MoveMouse(readMe.center().x(), readMe.center().y()));
  ASSERT_TRUE(WaitForScreen([&](const QImage&) { return Differences(lit1, readMe) == 0; })) << "the button does not light";

  // The author's own hotspot runs their script, which writes beside the
  // copy (a disc cannot be written).
  const QRect script = Hotspot(1, 4);
  ASSERT_TRUE(desktop->MoveMouse(script.center().x(), script.center().y()));
  ASSERT_TRUE(desktop->Click());
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(BesideProject("report.txt")); })) << "the hotspot's script did not run";
  const std::string report = ReadFile(BesideProject("report.txt"));
  EXPECT_NE(report.find("DISPLAY=" + server->display()), std::string::npos) << report;
  EXPECT_EQ(BundleTraces(report), std::vector<std::string>{}) << report;

  const QRect more = Hotspot(1, 2);
  ASSERT_TRUE(desktop->MoveMouse(more.center().x(), more.center().y()));
  ASSERT_TRUE(desktop->Click());
  ASSERT_TRUE(desktop->MoveMouse(kWidth / 2, 5));  // on no hotspot
  ASSERT_TRUE(WaitForScreen([&](const QImage&) { return Differences(menu2, QRect(0, 0, kWidth, kHeight)) == 0; }))
      << "menu 2 is not on the screen";
  EXPECT_TRUE(player.running());
}

}  // namespace
