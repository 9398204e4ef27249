// The dialog window's client area shown full screen, its buttons for
// assistive technology and the pointer's shape, and key messages.
#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include "platform/qt/qt_client_mapping.h"
#include "tests/qt/support/qt_test_platform.h"

namespace {

constexpr int kTemplateId = 901;

DialogTemplate Fixture() {
  return DialogTemplate{kTemplateId, "kiosk", 100, 60, "MS Sans Serif", 8, kDialogPopup | kDialogCaption | kDialogSystemMenu, {}};
}

struct MappingCase {
  const char* name;
  QSize client;
  QSize window;
  bool scaled;
  QRect clientRect;
  QRect windowRect;  // covering rectangle of clientRect
  QPoint windowPoint;
  std::optional<QPoint> clientPoint;
};

TEST(ClientMappingTest, ClientRectanglesAndPointsBothWays) {
  const std::vector<MappingCase> cases = {
      {"identity", {}, {}, false, QRect(10, 20, 30, 40), QRect(10, 20, 30, 40), QPoint(500, 7), QPoint(500, 7)},
      {"1:1 in the middle", {200, 100}, {800, 600}, false, QRect(0, 0, 200, 100), QRect(300, 250, 200, 100),
       QPoint(300, 250), QPoint(0, 0)},
      {"1:1, the border is no client pixel", {200, 100}, {800, 600}, false, QRect(10, 10, 1, 1),
       QRect(310, 260, 1, 1), QPoint(299, 250), std::nullopt},
      {"1:1, the last pixel", {200, 100}, {800, 600}, false, QRect(199, 99, 1, 1), QRect(499, 349, 1, 1),
       QPoint(499, 349), QPoint(199, 99)},
      {"1:1 cropped round the middle", {1000, 700}, {800, 600}, false, QRect(100, 50, 10, 10),
       QRect(0, 0, 10, 10), QPoint(0, 0), QPoint(100, 50)},
      {"scaled up 4 times, bands above and below", {200, 100}, {800, 600}, true, QRect(10, 10, 5, 5),
       QRect(40, 140, 20, 20), QPoint(43, 143), QPoint(10, 10)},
      {"scaled up, the band above", {200, 100}, {800, 600}, true, QRect(0, 0, 1, 1), QRect(0, 100, 4, 4),
       QPoint(400, 99), std::nullopt},
      {"scaled down by half", {1600, 1200}, {800, 600}, true, QRect(0, 0, 3, 3), QRect(0, 0, 2, 2), QPoint(799, 599),
       QPoint(1599, 1199)},
  };
  for (const MappingCase& c : cases) {
    const ClientMapping mapping = c.client.isEmpty() ? ClientMapping() : ClientMapping(c.client, c.window, c.scaled);
    EXPECT_EQ(mapping.ToWindowCovering(c.clientRect), c.windowRect) << c.name;
    EXPECT_EQ(mapping.ToClient(QPointF(c.windowPoint)), c.clientPoint) << c.name;
  }
  // Scrolled: the window's top left shows client pixel 300,200.
  const ClientMapping scrolled(QSize(1000, 800), QPoint(300, 200));
  EXPECT_EQ(scrolled.ToWindowCovering(QRect(310, 220, 5, 5)), QRect(10, 20, 5, 5));
  EXPECT_EQ(scrolled.ToClient(QPointF(5, 6)), QPoint(305, 206));
  EXPECT_EQ(scrolled.ToClient(QPointF(750, 10)), std::nullopt) << "past the client's right side";
  EXPECT_TRUE(ClientMapping(QSize(1000, 800), QPoint(0, 0)).identity());
}

// Sizes itself far beyond the screen, as the editor does for a large
// picture, after asking to be kept on the screen.
class LargeDialog : public Dialog {
 public:
  explicit LargeDialog(Platform& platform) : Dialog(platform, kTemplateId) {}
  bool OnInitDialog() override {
    host().KeepOnScreen();
    host().MoveWindow(-900, -600, 3000 + 6, 2000 + 25, true);
    return true;
  }
  void OnMouseMove(Point point) override { moves.push_back(point); }
  std::vector<Point> moves;
};

// Sizes itself as the player does and logs what reaches it.
class KioskDialog : public Dialog {
 public:
  KioskDialog(Platform& platform, WindowPlacement placement, ClientTargets targets)
      : Dialog(platform, kTemplateId), placement_(placement), targets_(std::move(targets)) {}

  bool OnInitDialog() override {
    host().MoveWindow(0, 0, 206, 125, true);
    host().SetWindowPlacement(placement_);
    host().SetClientTargets(targets_);
    return true;
  }
  bool OnEraseBkgnd() override {
    // The client area in one colour: whatever shows elsewhere is the border.
    PixelSurface surface = host().GetDC().Surface();
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x) surface.pixels[y * surface.stride + x] = 0xff3060c0u;
    host().GetDC().Flush(host().GetClientRect());
    return true;
  }
  void OnMouseMove(Point point) override {
    log.push_back("move " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  bool OnKeyDown(int key, KeyModifiers modifiers) override {
    log.push_back("key " + std::to_string(key) + (modifiers.shift ? " shift" : ""));
    return key == kKeyTab;
  }
  void OnCancel() override {
    log.push_back("cancel");
    Dialog::OnCancel();
  }

  std::vector<std::string> log;

 private:
  WindowPlacement placement_;
  ClientTargets targets_;
};

class ClientWindowTest : public testing::Test {
 protected:
  void SetUp() override { fixture.windows.Add(Fixture()); }
  static void MoveTo(QWidget& window, QPoint position) {
    QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(window.mapToGlobal(position)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
  }
  static void Press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&window, &press);
  }
  FixturePlatform fixture;
};

const ClientTargets kTargets = {{Rect{10, 10, 60, 40}, "Menu 2"}, {Rect{100, 50, 150, 90}, "setup.exe"}};

TEST_F(ClientWindowTest, FullScreenScaledCoversTheScreenAndMapsThePointer) {
  KioskDialog dialog(fixture.platform, WindowPlacement::FullScreenScaled, kTargets);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    DialogWindow& window = host.window();
    const QRect screen = window.screen()->geometry();
    EXPECT_EQ(window.geometry(), screen);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The client area keeps its size.
    EXPECT_EQ(host.GetClientRect(), (Rect{0, 0, 200, 100}));
    const QRectF area = window.Mapping().ClientArea();
    EXPECT_DOUBLE_EQ(area.width() / 200, area.height() / 100) << "the aspect is kept";
    EXPECT_TRUE(area.width() == screen.width() || area.height() == screen.height()) << "the picture fits";

    ProcessPendingEvents();
    const QImage shown = Shown(window);
    EXPECT_EQ(shown.pixel(area.center().toPoint()), 0xff3060c0u);
    EXPECT_EQ(shown.pixel(0, 0), 0xff000000u) << "the border is black";

    const QPoint overSecond = window.Mapping().ToWindowCovering(QRect(120, 70, 1, 1)).center();
    MoveTo(window, overSecond);
    EXPECT_EQ(dialog.log.back(), "move 120,70");
    EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
    MoveTo(window, window.Mapping().ToWindowCovering(QRect(80, 20, 1, 1)).center());
    EXPECT_EQ(dialog.log.back(), "move 80,20");
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    // Nothing reaches the dialog from the black border.
    const std::size_t moves = dialog.log.size();
    MoveTo(window, QPoint(0, 0));
    EXPECT_EQ(dialog.log.size(), moves);
  });
}

TEST_F(ClientWindowTest, AScaledFlushShowsWhatAWholeRepaintWould) {
  KioskDialog dialog(fixture.platform, WindowPlacement::FullScreenScaled, kTargets);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    DialogWindow& window = host.window();
    ProcessPendingEvents();
    PixelSurface surface = host.GetDC().Surface();
    const Rect lit{50, 25, 100, 75};
    for (int y = lit.top; y < lit.bottom; ++y)
      for (int x = lit.left; x < lit.right; ++x) surface.pixels[y * surface.stride + x] = 0xfff0f000u;
    host.GetDC().Flush(lit);
    ProcessPendingEvents();
    const QImage flushed = Shown(window);
    window.update();
    ProcessPendingEvents();
    EXPECT_EQ(flushed, Shown(window)) << "the smoothly scaled edges round the flushed rectangle are stale";
  });
}

TEST_F(ClientWindowTest, KeysReachTheDialogFirstAndEscStaysCancel) {
  KioskDialog dialog(fixture.platform, WindowPlacement::TopLeft, kTargets);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    DialogWindow& window = host.window();
    EXPECT_EQ(window.geometry().size(), QSize(200, 100)) << "TopLeft keeps the window the client's size";
    Press(window, Qt::Key_Tab);
    Press(window, Qt::Key_Backtab, Qt::ShiftModifier);
    Press(window, Qt::Key_Space);
    Press(window, Qt::Key_Escape);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"key 9", "key 9 shift", "key 32", "key 27", "cancel"}));
  });
}

TEST_F(ClientWindowTest, TheTargetsAreAccessibleButtonsOfTheCaptionedWindow) {
  KioskDialog dialog(fixture.platform, WindowPlacement::FullScreen, kTargets);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    DialogWindow& window = host.window();
    host.SetCaption("Information stand");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Information stand");
    ASSERT_EQ(accessible->childCount(), 2);
    const QPoint origin = window.mapToGlobal(window.Mapping().ClientArea().topLeft().toPoint());
    const std::vector<std::pair<QString, QRect>> expected = {
        {"Menu 2", QRect(origin + QPoint(10, 10), QSize(50, 30))},
        {"setup.exe", QRect(origin + QPoint(100, 50), QSize(50, 40))}};
    for (int index = 0; index < 2; ++index) {
      QAccessibleInterface* button = accessible->child(index);
      ASSERT_TRUE(button);
      EXPECT_EQ(button->role(), QAccessible::Button);
      EXPECT_EQ(button->text(QAccessible::Name), expected[index].first);
      EXPECT_EQ(button->rect(), expected[index].second);
      EXPECT_EQ(button->parent(), accessible);
      EXPECT_EQ(accessible->indexOfChild(button), index);
      EXPECT_EQ(accessible->childAt(button->rect().center().x(), button->rect().center().y()), button);
    }
    host.FocusClientTarget(1);
    EXPECT_EQ(accessible->focusChild(), accessible->child(1));

    // A menu with fewer hotspots: the window has fewer buttons.
    host.SetClientTargets({{Rect{0, 0, 20, 20}, "Quit"}});
    EXPECT_EQ(accessible->childCount(), 1);
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Name), "Quit");
    EXPECT_EQ(accessible->child(1), nullptr);
  });
}

TEST_F(ClientWindowTest, AWindowKeptOnTheScreenScrollsALargerClientArea) {
  LargeDialog dialog(fixture.platform);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    DialogWindow& window = host.window();
    const QRect area = window.screen()->availableGeometry();
    EXPECT_GE(window.x(), area.left());
    EXPECT_GE(window.y(), area.top());
    EXPECT_LE(window.width(), area.width());
    EXPECT_LE(window.height(), area.height());
    // The client area and its coordinates keep the picture's size.
    EXPECT_EQ(host.GetClientRect(), (Rect{0, 0, 3000, 2000}));
    const QList<QScrollBar*> bars = window.findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    for (QScrollBar* bar : bars) {
      EXPECT_TRUE(bar->isVisible());
      bar->setValue(bar->maximum());
    }
    // The bottom right client pixel shows just above and left of the bars.
    const QRect last = window.Mapping().ToWindowCovering(QRect(2999, 1999, 1, 1));
    for (QScrollBar* bar : bars) EXPECT_FALSE(bar->geometry().intersects(last));
    EXPECT_TRUE(window.rect().contains(last));
    MoveTo(window, last.center());
    ASSERT_FALSE(dialog.moves.empty());
    EXPECT_EQ(dialog.moves.back(), (Point{2999, 1999}));
  });
}

}  // namespace
