// The window's surface, flushes, text, invalidations and palettes, read
// back from the window as the screen shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/win32/win32_device_context.h"
#include "tests/win32/support/scripted_dialog.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

std::uint32_t Pattern(int x, int y, std::uint32_t seed) {
  return 0xFF000000u | ((static_cast<std::uint32_t>(x) * 7 + seed) & 0xFF) << 16 |
         ((static_cast<std::uint32_t>(y) * 5 + seed) & 0xFF) << 8 | ((static_cast<std::uint32_t>(x + y) + seed) & 0xFF);
}

// Writes the pattern into the surface inside rect; flushes it when asked.
void Paint(DeviceContext& dc, const Rect& rect, std::uint32_t seed, bool flush) {
  const PixelSurface surface = dc.Surface();
  for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, surface.height); ++y)
    for (int x = std::max(rect.left, 0); x < std::min(rect.right, surface.width); ++x)
      surface.pixels[y * surface.stride + x] = Pattern(x, y, seed);
  if (flush) dc.Flush(rect);
}

// The window's client area as the screen shows it, 0xffRRGGBB.
std::vector<std::uint32_t> ShownPixels(HWND window, int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
  const BITMAPINFO info = TopDownInfo(width, height);
  HDC source = ::GetDC(window);
  HDC memory = ::CreateCompatibleDC(source);
  void* bits = nullptr;
  HBITMAP copy = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = ::SelectObject(memory, copy);
  ::BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
  ::GdiFlush();
  std::copy_n(static_cast<const std::uint32_t*>(bits), pixels.size(), pixels.begin());
  ::SelectObject(memory, previous);
  ::DeleteObject(copy);
  ::DeleteDC(memory);
  ::ReleaseDC(window, source);
  for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
  return pixels;
}

// Pixels inside `area` that differ from `expected`.
template <typename Expected>
int Differences(const std::vector<std::uint32_t>& pixels, const Rect& area, Expected expected) {
  int different = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (pixels[static_cast<std::size_t>(y) * kWidth + x] != expected(x, y)) ++different;
  return different;
}

// A picture window like the programs' main dialogs: sized around its
// picture during OnInitDialog, the picture painted on every erase.
class PictureWindow : public ScriptedDialog {
 public:
  explicit PictureWindow(std::vector<ScriptStep> steps) : ScriptedDialog(kPictureTemplate, std::move(steps)) {
    onInit = [](ScriptedDialog& d) { d.host().MoveWindow(0, 0, kWidth + 6, kHeight + 25, true); };
    eraseHandled = true;
    onErase = [this](ScriptedDialog& d) { Paint(d.host().GetDC(), Rect{0, 0, kWidth, kHeight}, seed, true); };
  }
  std::uint32_t seed = 0;
};

const Rect kWhole{0, 0, kWidth, kHeight};

TEST(Win32DialogPaintingTest, ClientAreaIsTheRequestedSizeInsideTheClassicFrame) {
  RECT client{};
  Rect reported;
  PictureWindow window({[&](ScriptedDialog& d) {
    reported = d.host().GetClientRect();
    ::GetClientRect(d.window(), &client);
    d.EndDialog(kIdOk);
  }});
  EXPECT_EQ(window.DoModal(), kIdOk);
  EXPECT_EQ(reported, kWhole);
  EXPECT_EQ(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);
}

TEST(Win32DialogPaintingTest, TheErasedPictureShowsPixelForPixelAndAFlushOnlyItsRectangle) {
  std::vector<std::uint32_t> erased;
  std::vector<std::uint32_t> flushed;
  const Rect part{40, 30, 90, 70};
  PictureWindow window({
      [&](ScriptedDialog& d) { erased = ShownPixels(d.window(), kWidth, kHeight); },
      [&](ScriptedDialog& d) {
        // All of the surface changes, a part of it is shown.
        Paint(d.host().GetDC(), kWhole, 99, false);
        d.host().GetDC().Flush(part);
      },
      [&](ScriptedDialog& d) {
        flushed = ShownPixels(d.window(), kWidth, kHeight);
        d.EndDialog(kIdOk);
      },
  });
  ASSERT_EQ(window.DoModal(), kIdOk);
  EXPECT_EQ(Differences(erased, kWhole, [](int x, int y) { return Pattern(x, y, 0); }), 0);
  EXPECT_EQ(Differences(flushed, kWhole,
                        [&](int x, int y) { return Pattern(x, y, PtInRect(part, Point{x, y}) ? 99 : 0); }),
            0);
}

TEST(Win32DialogPaintingTest, AnInvalidationWithEraseRepaintsThePictureOnce) {
  PictureWindow window({
      [](ScriptedDialog& d) {
        d.log.clear();
        d.host().InvalidateRect(true);
        d.host().InvalidateRect(true);
      },
      [](ScriptedDialog& d) {
        d.log.push_back("marker");
        d.EndDialog(kIdOk);
      },
  });
  ASSERT_EQ(window.DoModal(), kIdOk);
  const std::vector<std::string> expected{"erase", "paint", "marker"};
  std::vector<std::string> painting;
  std::copy_if(window.log.begin(), window.log.end(), std::back_inserter(painting),
               [](const std::string& line) { return line == "erase" || line == "paint" || line == "marker"; });
  EXPECT_EQ(painting, expected);
}

TEST(Win32DialogPaintingTest, TextGoesIntoTheSurfaceInsideItsBoxOnlyInBothColours) {
  constexpr std::uint32_t kText = 0xFFFFFF;
  constexpr std::uint32_t kBack = 0x000080;
  const Rect box{20, 20, 120, 40};
  std::vector<std::uint32_t> surface;
  std::vector<std::uint32_t> shown;
  PictureWindow window({[&](ScriptedDialog& d) {
    d.host().GetDC().DrawTextInBox(box, "Menu 2", kText, kBack);
    const PixelSurface pixels = d.host().GetDC().Surface();
    surface.assign(pixels.pixels, pixels.pixels + static_cast<std::size_t>(kWidth) * kHeight);
    shown = ShownPixels(d.window(), kWidth, kHeight);
    d.EndDialog(kIdOk);
  }});
  ASSERT_EQ(window.DoModal(), kIdOk);
  int textPixels = 0;
  int backPixels = 0;
  int otherPixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t pixel = surface[static_cast<std::size_t>(y) * kWidth + x];
      if (!PtInRect(box, Point{x, y})) {
        otherPixels += pixel != Pattern(x, y, 0);
      } else if (pixel == (0xFF000000u | kText)) {
        ++textPixels;
      } else if (pixel == (0xFF000000u | kBack)) {
        ++backPixels;
      } else {
        otherPixels += pixel != Pattern(x, y, 0);
      }
    }
  }
  EXPECT_GT(textPixels, 0) << "no letters";
  EXPECT_GT(backPixels, textPixels) << "no fill behind the letters";
  EXPECT_EQ(otherPixels, 0) << "pixels outside the box changed, or letters in other colours";
  EXPECT_EQ(shown, surface) << "the window does not show the text";
}

TEST(Win32DialogPaintingTest, AResizedSurfaceKeepsWhatOverlapsAndFillsTheRest) {
  std::vector<std::uint32_t> surface;
  PictureWindow window({[&](ScriptedDialog& d) {
    d.host().MoveWindow(0, 0, 400 + 6, 100 + 25, false);
    const PixelSurface pixels = d.host().GetDC().Surface();
    ASSERT_EQ(pixels.width, 400);
    ASSERT_EQ(pixels.height, 100);
    surface.assign(pixels.pixels, pixels.pixels + 400 * 100);
    d.EndDialog(kIdOk);
  }});
  ASSERT_EQ(window.DoModal(), kIdOk);
  ASSERT_EQ(surface.size(), 400u * 100u);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const std::uint32_t background = 0xFF000000u | static_cast<std::uint32_t>(GetRValue(face)) << 16 |
                                   static_cast<std::uint32_t>(GetGValue(face)) << 8 | GetBValue(face);
  int wrong = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 400; ++x)
      wrong += surface[static_cast<std::size_t>(y) * 400 + x] != (x < kWidth ? Pattern(x, y, 0) : background);
  EXPECT_EQ(wrong, 0);
}

TEST(Win32DialogPaintingTest, OneContextForTheWholeLifeAndPalettesOnATrueColourDisplay) {
  Palette palette;
  palette.entries = {{255, 0, 0, 0}, {0, 255, 0, 0}};
  DeviceContext* first = nullptr;
  std::optional<const Palette*> before;
  std::optional<const Palette*> after;
  int changed = -1;
  PictureWindow window({[&](ScriptedDialog& d) {
    first = &d.host().GetDC();
    before = d.host().GetDC().SelectPalette(&palette, false);
    changed = d.host().GetDC().RealizePalette();
    after = d.host().GetDC().SelectPalette(nullptr, true);
    d.EndDialog(kIdOk);
  }});
  ASSERT_EQ(window.DoModal(), kIdOk);
  EXPECT_EQ(first, &window.host().GetDC());
  EXPECT_NE(window.host().GetDC().Handle(), 0u);
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(*before, nullptr);
  EXPECT_EQ(changed, 0) << "a true-colour display has no system palette to change";
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(*after, &palette);
}

}  // namespace
