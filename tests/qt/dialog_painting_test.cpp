// The window's surface, flushes, invalidations and placement.
#include <QIcon>
#include <QWindow>

#include "platform/qt/qt_program_icon.h"
#include "resources/resources.h"
#include "tests/qt/support/qt_test_platform.h"
#include "tests/support/case_name.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 40;
constexpr int kLeft = 30;
constexpr int kTop = 20;
constexpr int kTemplateId = 700;

using Pattern = std::uint32_t (*)(int x, int y);

std::uint32_t Picture(int x, int y) {
  return 0xff000000u | static_cast<std::uint32_t>(x * 4) << 16 | static_cast<std::uint32_t>(y * 6) << 8 | 0x40u;
}
std::uint32_t Highlight(int x, int y) {
  return 0xff200000u | static_cast<std::uint32_t>(255 - x * 3) << 8 | static_cast<std::uint32_t>(255 - y * 5);
}

// Paints a pattern into the surface inside rect, flushing it or not.
void Paint(DeviceContext& dc, Pattern pattern, const Rect& rect, bool flush) {
  const PixelSurface surface = dc.Surface();
  for (int y = rect.top; y < rect.bottom && y < surface.height; ++y)
    for (int x = rect.left; x < rect.right && x < surface.width; ++x)
      surface.pixels[y * surface.stride + x] = pattern(x, y);
  if (flush) dc.Flush(rect);
}

// A picture window like the programs' main dialogs: sized around its
// picture during OnInitDialog, the picture painted on every erase.
class PictureDialog : public Dialog {
 public:
  explicit PictureDialog(Platform& platform) : Dialog(platform, kTemplateId) {}
  bool OnInitDialog() override {
    host().MoveWindow(kLeft, kTop, kWidth + 6, kHeight + 25, true);
    Paint(host().GetDC(), Picture, host().GetClientRect(), true);
    return true;
  }
  bool OnEraseBkgnd() override {
    ++erases;
    Paint(host().GetDC(), Picture, host().GetClientRect(), true);
    return true;
  }
  void OnPaint() override { ++paints; }
  int erases = 0;
  int paints = 0;
};

// Pixels of the image that differ from the expected pattern inside rect and
// from `outside` elsewhere.
int Mismatches(const QImage& image, const Rect& rect, Pattern inside, Pattern outside) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const bool in = PtInRect(rect, Point{x, y});
      if ((image.pixel(x, y) | 0xff000000u) != (in ? inside : outside)(x, y)) ++count;
    }
  return count;
}

class DialogPaintingTest : public ::testing::Test {
 protected:
  DialogPaintingTest() {
    fixture.windows.Add(DialogTemplate{kTemplateId, "picture", 50, 30, "MS Sans Serif", 8, 0, {}});
  }
  FixturePlatform fixture;
};

TEST_F(DialogPaintingTest, ClientAreaIsTheRequestedSizeInsideTheClassicFrame) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    EXPECT_EQ(host.GetClientRect(), (Rect{0, 0, kWidth, kHeight}));
    EXPECT_EQ(host.window().size(), QSize(kWidth, kHeight));
    EXPECT_EQ(host.window().pos(), QPoint(kLeft, kTop));
    const PixelSurface surface = host.GetDC().Surface();
    EXPECT_EQ(surface.width, kWidth);
    EXPECT_EQ(surface.height, kHeight);
    EXPECT_EQ(surface.stride, kWidth);
  });
}

TEST_F(DialogPaintingTest, WindowShowsThePaintedPictureUnscaled) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    const Rect whole{0, 0, kWidth, kHeight};
    ASSERT_TRUE(QTest::qWaitFor([&] { return Mismatches(Shown(host.window()), whole, Picture, Picture) == 0; }));
    const QImage shown = Shown(host.window());
    EXPECT_EQ(shown.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(Mismatches(shown, whole, Picture, Picture), 0);
    // grab() paints the window anew from its surface: the same pixels.
    EXPECT_EQ(Mismatches(host.window().grab().toImage(), whole, Picture, Picture), 0);
  });
}

TEST_F(DialogPaintingTest, FlushShowsOnlyItsRectangle) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases == 1; }));
    ProcessPendingEvents();
    const int erasesBefore = dialog.erases;
    const Rect whole{0, 0, kWidth, kHeight};
    const Rect hotspot{10, 5, 30, 25};
    // The whole surface changes, but only the hotspot is flushed.
    Paint(host.GetDC(), Highlight, whole, false);
    host.GetDC().Flush(hotspot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Mismatches(Shown(host.window()), hotspot, Highlight, Picture) == 0; }));
    ProcessPendingEvents();
    EXPECT_EQ(Mismatches(Shown(host.window()), hotspot, Highlight, Picture), 0);
    EXPECT_EQ(dialog.erases, erasesBefore) << "a flush must not repaint the picture";
  });
}

TEST_F(DialogPaintingTest, FlushBeyondTheClientAreaIsClipped) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases == 1; }));
    Paint(host.GetDC(), Highlight, Rect{0, 0, kWidth, kHeight}, false);
    host.GetDC().Flush(Rect{-100, -2147483647 - 1, 20, 2147483647});
    const Rect shownPart{0, 0, 20, kHeight};
    ASSERT_TRUE(QTest::qWaitFor([&] { return Mismatches(Shown(host.window()), shownPart, Highlight, Picture) == 0; }));
  });
}

TEST_F(DialogPaintingTest, TextGoesIntoTheSurfaceInsideItsBoxOnlyInBothColours) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases == 1; }));
    const Rect box{4, 4, 40, 30};
    host.GetDC().DrawTextInBox(box, "12 setup.exe", 0xffffff, 0x000000);
    const PixelSurface surface = host.GetDC().Surface();
    int letters = 0, fill = 0, outside = 0;
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x) {
        const std::uint32_t pixel = surface.pixels[y * surface.stride + x];
        if (pixel == Picture(x, y)) continue;
        if (!PtInRect(box, Point{x, y})) ++outside;
        if (pixel == 0xffffffffu) ++letters;
        if (pixel == 0xff000000u) ++fill;
      }
    EXPECT_GT(letters, 0) << "no letters";
    EXPECT_GT(fill, 0) << "no fill behind the letters";
    EXPECT_EQ(outside, 0) << "text outside its box";
    const auto showsTheSurface = [&] {
      const QImage shown = Shown(host.window());
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
          if ((shown.pixel(x, y) | 0xff000000u) != surface.pixels[y * surface.stride + x]) return false;
      return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(showsTheSurface)) << "the text is not shown";
  });
}

TEST_F(DialogPaintingTest, EachInvalidationErasesOnceAndMergesWithOthers) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    // The first show and the MoveWindow of OnInitDialog: one erase.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases >= 1; }));
    ProcessPendingEvents();
    EXPECT_EQ(dialog.erases, 1);
    EXPECT_EQ(dialog.paints, 1);

    host.InvalidateRect(true);
    host.InvalidateRect(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases >= 2; }));
    ProcessPendingEvents();
    EXPECT_EQ(dialog.erases, 2);
    EXPECT_EQ(dialog.paints, 2);

    // Without erase only OnPaint runs.
    host.InvalidateRect(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.paints >= 3; }));
    ProcessPendingEvents();
    EXPECT_EQ(dialog.erases, 2);

    // A repainting move erases; a move without repaint does not.
    host.MoveWindow(kLeft, kTop, kWidth + 6, kHeight + 25, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases >= 3; }));
    host.MoveWindow(kLeft, kTop, kWidth + 6, kHeight + 25, false);
    ProcessPendingEvents();
    EXPECT_EQ(dialog.erases, 3);
  });
}

TEST_F(DialogPaintingTest, ErasedPictureReplacesWhatWasShown) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases == 1; }));
    const Rect whole{0, 0, kWidth, kHeight};
    Paint(host.GetDC(), Highlight, whole, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Mismatches(Shown(host.window()), whole, Highlight, Highlight) == 0; }));
    host.InvalidateRect(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Mismatches(Shown(host.window()), whole, Picture, Picture) == 0; }));
  });
}

TEST_F(DialogPaintingTest, UncoveringTheWindowErasesItAgain) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases >= 1; }));
    ProcessPendingEvents();
    const int erasesBefore = dialog.erases;
    const Rect whole{0, 0, kWidth, kHeight};
    Paint(host.GetDC(), Highlight, whole, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Mismatches(Shown(host.window()), whole, Highlight, Highlight) == 0; }));
    // What the system sends when a window that lay over part of this one goes.
    QExposeEvent uncovered(QRegion(10, 5, 20, 20));
    QCoreApplication::sendEvent(host.window().windowHandle(), &uncovered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases > erasesBefore; })) << "the uncovered window kept its pixels";
    ProcessPendingEvents();
    EXPECT_EQ(dialog.erases, erasesBefore + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Mismatches(Shown(host.window()), whole, Picture, Picture) == 0; }));
  });
}

struct ResizeCase {
  const char* name;
  int width;
  int height;
};

class SurfaceResizeTest : public DialogPaintingTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(SurfaceResizeTest, KeepsWhatOverlapsAndFillsTheRest) {
  const ResizeCase& resize = GetParam();
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.erases == 1; }));
    const std::uint32_t background = host.window().palette().color(QPalette::Window).rgb() | 0xff000000u;
    host.MoveWindow(0, 0, resize.width + 6, resize.height + 25, false);
    EXPECT_EQ(host.GetClientRect(), (Rect{0, 0, resize.width, resize.height}));
    const PixelSurface surface = host.GetDC().Surface();
    ASSERT_EQ(surface.width, resize.width);
    ASSERT_EQ(surface.height, resize.height);
    int wrong = 0;
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x) {
        const std::uint32_t expected = (x < kWidth && y < kHeight) ? Picture(x, y) : background;
        if (surface.pixels[y * surface.stride + x] != expected) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Sizes, SurfaceResizeTest,
                         ::testing::Values(ResizeCase{"Larger", kWidth + 17, kHeight + 9},
                                           ResizeCase{"Smaller", kWidth - 20, kHeight - 11},
                                           ResizeCase{"WiderButLower", kWidth + 5, kHeight - 30}),
                         CaseName());

TEST_F(DialogPaintingTest, SizesBelowTheFrameGiveAnEmptyClientArea) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    host.MoveWindow(0, 0, 3, -2147483647 - 1, true);
    EXPECT_EQ(host.GetClientRect(), (Rect{0, 0, 0, 0}));
    const PixelSurface surface = host.GetDC().Surface();
    EXPECT_EQ(surface.pixels, nullptr);
    EXPECT_EQ(surface.width, 0);
    host.GetDC().Flush(Rect{0, 0, 10, 10});
    ProcessPendingEvents();
  });
}

TEST_F(DialogPaintingTest, OneContextForTheWholeLife) {
  PictureDialog first(fixture.platform);
  PictureDialog second(fixture.platform);
  DeviceContext& dc = first.host().GetDC();
  EXPECT_EQ(&dc, &first.host().GetDC());
  EXPECT_NE(dc.Handle(), 0u);
  EXPECT_EQ(dc.Handle(), first.host().GetDC().Handle());
  EXPECT_NE(dc.Handle(), second.host().GetDC().Handle());
  RunModalWith(first, [&](QtDialogHost& host) { EXPECT_EQ(&host.GetDC(), &dc); });
  EXPECT_EQ(&first.host().GetDC(), &dc);
}

TEST_F(DialogPaintingTest, PalettesSelectOnATrueColourDisplayWithoutChanges) {
  PictureDialog dialog(fixture.platform);
  DeviceContext& dc = dialog.host().GetDC();
  const Palette palette{0x0300, {PaletteEntry{1, 2, 3, 0}}};
  const std::optional<const Palette*> first = dc.SelectPalette(&palette, false);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, nullptr);
  EXPECT_EQ(dc.RealizePalette(), 0);
  const std::optional<const Palette*> second = dc.SelectPalette(nullptr, true);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(*second, &palette);
}

TEST_F(DialogPaintingTest, ProgramIconIsSetAndDrawnIntoTheSurface) {
  PictureDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    EXPECT_TRUE(host.window().windowIcon().isNull());
    host.SetIcon(IDR_MAINFRAME + 1, true);
    EXPECT_TRUE(host.window().windowIcon().isNull()) << "only the program's icon exists";
    host.SetIcon(IDR_MAINFRAME, true);
    host.SetIcon(IDR_MAINFRAME, false);
    EXPECT_FALSE(host.window().windowIcon().isNull());
    EXPECT_FALSE(host.IsIconic());

    host.DrawIcon(5, 3);
    const QImage icon = ProgramIconImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const std::uint32_t background = host.window().palette().color(QPalette::Window).rgb() | 0xff000000u;
    const PixelSurface surface = host.GetDC().Surface();
    int wrong = 0;
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x) {
        const bool onIcon = x >= 5 && x < 37 && y >= 3 && y < 35;
        const std::uint32_t actual = surface.pixels[y * surface.stride + x];
        // Opaque icon pixels are copied; everything off the icon is erased.
        if (onIcon && qAlpha(icon.pixel(x - 5, y - 3)) == 255 && actual != (icon.pixel(x - 5, y - 3) | 0xff000000u))
          ++wrong;
        if (!onIcon && actual != background) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  });
}

}  // namespace
