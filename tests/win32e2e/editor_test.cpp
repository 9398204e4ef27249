// The Windows editor under Wine: a right click opens the context menu, its
// title and sounds command opens that dialog over the editor, and what is
// typed there is stored when the dialog is accepted with Enter; a drag
// over menu 1's highlighted picture stores a hotspot as the Linux editor
// does for the same gestures.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/win32e2e/support/wine_test.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

class WindowsEditorTest : public WineTest {
 protected:
  // Starts the editor on a start-up picture and waits for it to show.
  void StartEditor() {
    ASSERT_TRUE(CopyWindowsProgram("spotedit.exe"));
    ASSERT_TRUE(project.WritePicture("spotedit.bmp", splash));
    editor = StartWindows("spotedit.exe");
    ASSERT_TRUE(editor.started());
    const std::optional<WindowId> found = desktop->FindWindowOf(editor.pid(), Milliseconds(60000));
    ASSERT_TRUE(found) << "the editor shows no window";
    window = *found;
    ASSERT_TRUE(WaitUntil([&] { return desktop->WindowName(window) == "Menurun Wizard"; }));
    ASSERT_TRUE(WaitForPicture(splash));
    startupWindow = desktop->WindowGeometry(window).value_or(QRect());
  }
  // Waits until the client area shows `picture` 1:1; origin is set.
  bool WaitForPicture(const BmpSpec& picture) {
    return WaitForScreen([&](const QImage& shot) {
      origin = ClientOrigin(window, picture.width, picture.height);
      return origin && CountDifferentPixels(shot, *origin, ColorsOf(picture), QRect(0, 0, picture.width, picture.height)) == 0;
    });
  }
  // Right-clicks the picture and chooses the command `downs` presses of
  // Down reach from the menu's top.
  void Choose(int downs) {
    const std::vector<WindowId> before = desktop->WindowsOf(editor.pid());
    ASSERT_TRUE(desktop->MoveMouse(origin->x() + 100, origin->y() + 100));
    ASSERT_TRUE(desktop->Click(3));
    ASSERT_TRUE(NewWindowOf(editor.pid(), before)) << "no context menu opened";
    for (int press = 0; press < downs; ++press) ASSERT_TRUE(desktop->Key("Down"));
    ASSERT_TRUE(desktop->Key("Return"));
  }
  std::optional<WindowId> DialogNamed(const std::string& caption) {
    std::optional<WindowId> dialog;
    WaitUntil([&] {
      for (const WindowId& candidate : desktop->WindowsOf(editor.pid()))
        if (desktop->WindowName(candidate) == caption) dialog = candidate;
      return dialog.has_value();
    });
    return dialog;
  }
  std::string Settings() const { return project.ReadText("menurun.ini"); }

  // The process's windows other than `known`, waiting for one to show.
  std::optional<WindowId> NewWindowOf(pid_t process, const std::vector<WindowId>& known) {
    std::optional<WindowId> found;
    WaitUntil([&] {
      for (const WindowId& shown : desktop->WindowsOf(process))
        if (std::find(known.begin(), known.end(), shown) == known.end()) found = shown;
      return found.has_value();
    });
    return found;
  }

  const BmpSpec splash = MenuPicture(1, false, kWidth, kHeight);
  // The window of the start-up picture, whose client area is at `origin`.
  QRect startupWindow;
  ChildProcess editor;
  WindowId window;
  std::optional<QPoint> origin;
};

TEST_F(WindowsEditorTest, RightClickOpensTheMenuWhoseCommandOpensTheTitleDialog) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  // Clear, then the title and sounds command; separators are passed over.
  ASSERT_NO_FATAL_FAILURE(Choose(2));
  const std::optional<WindowId> dialog = DialogNamed("Configure Title Bar and Wav Files Dialog");
  ASSERT_TRUE(dialog) << "the title and sounds dialog did not open";
  // The focus starts in the title, its text selected: typing replaces it.
  ASSERT_TRUE(WaitUntil([&] { return desktop->FocusedWindow() == dialog; }));
  ASSERT_TRUE(desktop->Type("Wine title"));
  ASSERT_TRUE(desktop->Key("Return"));
  EXPECT_TRUE(WaitUntil([&] { return Settings().find("Title=Wine title\r\n") != std::string::npos; })) << Settings();
  EXPECT_TRUE(editor.running());
}

TEST_F(WindowsEditorTest, DragOverTheHighlightedPictureStoresAHotspot) {
  const BmpSpec lit = MenuPicture(1, true, kWidth, kHeight);
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", lit));
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  ASSERT_NO_FATAL_FAILURE(Choose(4));  // Open Menu1h.bmp
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowName(window) == "menu1h.bmp"; }));
  ASSERT_TRUE(WaitForPicture(lit)) << "menu1h.bmp is not shown 1:1";

  const QPoint from(10, 20);
  const QPoint to(110, 70);
  ASSERT_TRUE(desktop->MoveMouse(origin->x() + from.x(), origin->y() + from.y()));
  ASSERT_TRUE(desktop->MouseDown());
  for (int step = 1; step <= 5; ++step) {
    const QPoint at = *origin + from + (to - from) * step / 5;
    ASSERT_TRUE(desktop->MoveMouse(at.x(), at.y()));
  }
  ASSERT_TRUE(desktop->MouseUp());
  const std::optional<WindowId> dialog = DialogNamed("Configure Highlight Actions");
  ASSERT_TRUE(dialog) << "the drag opened no dialog";
  ASSERT_TRUE(WaitUntil([&] { return desktop->FocusedWindow() == dialog; }));
  ASSERT_TRUE(desktop->Type("record.exe"));
  ASSERT_TRUE(desktop->Key("Return"));
  // The sections as the Linux editor writes them for the same gestures.
  EXPECT_TRUE(WaitUntil([&] {
    const std::string text = Settings();
    return text.find("[Rectangles1]\r\n1=10,20,110,70\r\n") != std::string::npos &&
           text.find("[Executable1]\r\n1=record.exe\r\n") != std::string::npos &&
           text.find("[QuitAfterExecute1]\r\n1=FALSE\r\n") != std::string::npos;
  })) << Settings();
}

// Each pixel's colour names its place: x in red and the top of blue, y in
// green and the bottom of blue.
unsigned Encoded(int x, int y) {
  return static_cast<unsigned>((x & 0xff) << 16 | (y & 0xff) << 8 | (x >> 8) << 4 | (y >> 8));
}
QPoint Decoded(unsigned colour) {
  return QPoint(static_cast<int>((colour >> 16 & 0xff) | (colour >> 4 & 0xf) << 8),
                static_cast<int>((colour >> 8 & 0xff) | (colour & 0xf) << 8));
}

// A picture larger than the screen (1024 x 768 here): the window starts on
// the screen with its caption showing, no larger than the screen, and
// scrolls with the wheel to every edge; a drag is stored in the picture's
// own coordinates wherever the view was scrolled to.
TEST_F(WindowsEditorTest, ALargePictureStaysOnTheScreenAndScrollsToEveryEdge) {
  constexpr int kLargeWidth = 1500;
  constexpr int kLargeHeight = 1100;
  BmpSpec large;
  large.width = kLargeWidth;
  large.height = kLargeHeight;
  large.pixel = Encoded;
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", large));
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  ASSERT_NO_FATAL_FAILURE(Choose(4));  // Open Menu1h.bmp
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowName(window) == "menu1h.bmp"; }));

  std::optional<QRect> outer;
  ASSERT_TRUE(WaitUntil([&] {
    outer = desktop->WindowGeometry(window);
    return outer && outer->width() > kWidth + 100;
  }));
  EXPECT_GE(outer->left(), 0);
  EXPECT_GE(outer->top(), 0);
  EXPECT_LE(outer->right(), 1023);
  EXPECT_LE(outer->bottom(), 767);
  // The client area's top left: the frame's left edge in, the caption's
  // height down (the same as the start-up picture's window).
  const QPoint client(outer->left() + (origin->x() - startupWindow.left()),
                      outer->top() + (origin->y() - startupWindow.top()));
  auto pictureAt = [&](QPoint inClient) {
    return Decoded(ScreenColor(screen, client.x() + inClient.x(), client.y() + inClient.y()));
  };
  EXPECT_TRUE(WaitForScreen([&](const QImage&) { return pictureAt({0, 0}) == QPoint(0, 0); }))
      << "the window shows picture pixel " << pictureAt({0, 0}).x() << "," << pictureAt({0, 0}).y();

  // Down and to the right as far as it goes (X's buttons 5 and 7).
  ASSERT_TRUE(desktop->MoveMouse(client.x() + 100, client.y() + 100));
  for (int notch = 0; notch < 40; ++notch) ASSERT_TRUE(desktop->Click(5));
  for (int notch = 0; notch < 40; ++notch) ASSERT_TRUE(desktop->Click(7));
  QPoint scrolled;
  ASSERT_TRUE(WaitForScreen([&](const QImage&) {
    scrolled = pictureAt({0, 0});
    return scrolled.x() > 0 && scrolled.y() > 0 && pictureAt({10, 10}) == scrolled + QPoint(10, 10);
  })) << "the wheel did not scroll";
  const int viewWidth = kLargeWidth - scrolled.x();
  const int viewHeight = kLargeHeight - scrolled.y();
  EXPECT_LT(viewWidth, outer->width());
  EXPECT_LT(viewHeight, outer->height());
  EXPECT_EQ(pictureAt({viewWidth - 1, viewHeight - 1}), QPoint(kLargeWidth - 1, kLargeHeight - 1));

  // A drag there is stored in picture coordinates.
  const QPoint from = client + QPoint(kLargeWidth - 150, kLargeHeight - 120) - scrolled;
  const QPoint to = client + QPoint(kLargeWidth - 60, kLargeHeight - 40) - scrolled;
  ASSERT_TRUE(desktop->MoveMouse(from.x(), from.y()));
  ASSERT_TRUE(desktop->MouseDown());
  for (int step = 1; step <= 5; ++step) {
    const QPoint at = from + (to - from) * step / 5;
    ASSERT_TRUE(desktop->MoveMouse(at.x(), at.y()));
  }
  ASSERT_TRUE(desktop->MouseUp());
  const std::optional<WindowId> dialog = DialogNamed("Configure Highlight Actions");
  ASSERT_TRUE(dialog) << "the drag opened no dialog";
  ASSERT_TRUE(WaitUntil([&] { return desktop->FocusedWindow() == dialog; }));
  ASSERT_TRUE(desktop->Type("corner.exe"));
  ASSERT_TRUE(desktop->Key("Return"));
  EXPECT_TRUE(WaitUntil([&] { return Settings().find("[Rectangles1]\r\n1=1350,980,1440,1060\r\n") != std::string::npos; }))
      << Settings();
}

// The video dialog from the keyboard, as the system's dialog manager takes
// it: Tab and the first focus go to a group's checked button (the stored
// "Centered" and "Pause" here), the arrows choose within the group, then
// come the play bar box and the clip names of menus 1, 2, ... (The Linux
// dialog starts a group on its first button, so its keys differ; what is
// stored is the same.)
TEST_F(WindowsEditorTest, VideoOptionsChosenWithTheKeyboardAreStored) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  ASSERT_NO_FATAL_FAILURE(Choose(3));
  const std::optional<WindowId> dialog = DialogNamed("Configure AVI Properties Dialog");
  ASSERT_TRUE(dialog) << "the video dialog did not open";
  ASSERT_TRUE(WaitUntil([&] { return desktop->FocusedWindow() == dialog; }));
  for (const char* key : {"Up", "Up", "Tab", "Up", "Tab", "space", "Tab"}) ASSERT_TRUE(desktop->Key(key));
  ASSERT_TRUE(desktop->Type("first.avi"));
  ASSERT_TRUE(desktop->Key("Tab"));
  ASSERT_TRUE(desktop->Type("second.avi"));
  ASSERT_TRUE(desktop->Key("Return"));
  EXPECT_TRUE(WaitUntil([&] {
    const std::string text = Settings();
    return text.find("[AviPlayBarOn]\r\n1=TRUE\r\n") != std::string::npos &&
           text.find("[AviSelectStyle]\r\n1=Stop\r\n") != std::string::npos &&
           text.find("[AviAlignment]\r\n1=Top\r\n") != std::string::npos &&
           text.find("[AviFileName1]\r\n1=first.avi\r\n") != std::string::npos &&
           text.find("[AviFileName2]\r\n1=second.avi\r\n") != std::string::npos;
  })) << Settings();
}

}  // namespace
