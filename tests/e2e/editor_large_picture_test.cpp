// A picture larger than the screen: the editor's window starts on the
// screen with its caption showing, no larger than the screen, and scrolls
// so that every edge of the picture can be reached; hotspots are stored in
// the picture's own coordinates wherever the view was scrolled to.
#include <gtest/gtest.h>

#include <optional>

#include "tests/e2e/support/editor_test.h"
#include "tests/e2e/support/pixels.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPictureWidth = 1500;
constexpr int kPictureHeight = 1100;

// Each pixel's colour names its place: x in red and the top of blue, y in
// green and the bottom of blue.
unsigned Encoded(int x, int y) {
  return static_cast<unsigned>((x & 0xff) << 16 | (y & 0xff) << 8 | (x >> 8) << 4 | (y >> 8));
}
QPoint Decoded(unsigned colour) {
  return QPoint(static_cast<int>((colour >> 16 & 0xff) | (colour >> 4 & 0xf) << 8),
                static_cast<int>((colour >> 8 & 0xff) | (colour & 0xf) << 8));
}

class EditorLargePictureTest : public EditorTest {
 protected:
  // The picture pixel shown at a point of the window, read off the screen.
  QPoint PictureAt(QPoint inWindow) const {
    const QRect window = EditorGeometry();
    return Decoded(ScreenColor(screen, window.left() + inWindow.x(), window.top() + inWindow.y()));
  }
  // Turns the wheel over the window, `notches` times with xdotool's button.
  void Wheel(int button, int notches) {
    const QRect window = EditorGeometry();
    ASSERT_TRUE(desktop->MoveMouse(window.left() + 100, window.top() + 100));
    for (int notch = 0; notch < notches; ++notch) ASSERT_TRUE(desktop->Click(button));
  }
};

TEST_F(EditorLargePictureTest, TheWindowStaysOnTheScreenAndScrollsToEveryEdge) {
  BmpSpec large;
  large.width = kPictureWidth;
  large.height = kPictureHeight;
  large.pixel = Encoded;
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", large));
  ASSERT_NO_FATAL_FAILURE(OpenMenu1());

  QRect window;
  ASSERT_TRUE(WaitUntil([&] {
    window = EditorGeometry();
    return window.width() > 400;
  }));
  EXPECT_GE(window.left(), 0);
  EXPECT_GE(window.top(), 0);
  EXPECT_LE(window.right(), kScreenWidth - 1);
  EXPECT_LE(window.bottom(), kScreenHeight - 1);
  // The picture's top left at the window's.
  EXPECT_TRUE(WaitForScreen([&](const QImage&) { return PictureAt({0, 0}) == QPoint(0, 0); }))
      << "the window shows picture pixel " << PictureAt({0, 0}).x() << "," << PictureAt({0, 0}).y();

  // Down and to the right as far as it goes (X's buttons 5 and 7).
  ASSERT_NO_FATAL_FAILURE(Wheel(5, 40));
  ASSERT_NO_FATAL_FAILURE(Wheel(7, 40));
  QPoint scrolled;
  ASSERT_TRUE(WaitForScreen([&](const QImage&) {
    scrolled = PictureAt({0, 0});
    return scrolled.x() > 0 && scrolled.y() > 0 && PictureAt({10, 10}) == scrolled + QPoint(10, 10);
  })) << "the wheel did not scroll";
  // The bottom right corner is reachable: the last pixels show near the
  // scroll bars.
  const int viewWidth = kPictureWidth - scrolled.x();
  const int viewHeight = kPictureHeight - scrolled.y();
  EXPECT_LT(viewWidth, window.width() + 1);
  EXPECT_LT(viewHeight, window.height() + 1);
  EXPECT_EQ(PictureAt({viewWidth - 1, viewHeight - 1}), QPoint(kPictureWidth - 1, kPictureHeight - 1));

  // A drag there is stored in picture coordinates.
  const QPoint from = QPoint(kPictureWidth - 150, kPictureHeight - 120) - scrolled;
  const QPoint to = QPoint(kPictureWidth - 60, kPictureHeight - 40) - scrolled;
  ASSERT_NO_FATAL_FAILURE(Drag(from, to));
  ASSERT_NO_FATAL_FAILURE(AnswerHighlightActions("corner.sh", {}));
  EXPECT_TRUE(WaitUntil([&] { return Setting("Rectangles1", "1").has_value(); }));
  EXPECT_EQ(Setting("Rectangles1", "1"), "1350,980,1440,1060");
}

}  // namespace
