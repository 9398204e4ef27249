// When the player reads its pictures: every picture's header at start-up,
// menu 1's normal pixels before the first paint, the others after it in the
// background, menu 1's highlighted picture first, or at once when a menu is
// shown or a hotspot lit before they are read.
#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "tests/behaviour/player_test_fixture.h"
#include "tests/support/wait.h"

namespace {

using namespace player_test;

// Long enough for any read of these small pictures on a busy machine.
constexpr Milliseconds kReadLimit{10000};

class PlayerPictureLoadingTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    WriteMenus(4, 100, 100);
    WriteSettings("[Rectangles1]\r\n1=0,0,50,50\r\n[Executable1]\r\n1=_menu3\r\n");
  }

  // Start-up with every picture read and every paint that reaches the
  // window noted in one list, in order: "read <file> here" for a read on
  // the window's thread, "read <file> in the background", "paint".
  // duringRead runs in each read, on the reading thread, after its note.
  PlayerDialog& StartFollowingReads(std::function<void(int slot)> duringRead = {}) {
    settings = std::make_unique<ProjectSettings>();
    dialog = std::make_unique<PlayerDialog>(recorder.platform(), *settings);
    const std::thread::id windowThread = std::this_thread::get_id();
    dialog->pictureReads.watchReads([this, windowThread, duringRead](int slot) {
      const bool highlighted = slot >= kMenuCount;
      const std::string name = MenuPictureName(highlighted ? slot - kMenuCount + 1 : slot + 1, highlighted);
      Note("read " + name + (std::this_thread::get_id() == windowThread ? " here" : " in the background"));
      if (duringRead) duringRead(slot);
    });
    host().dc().onFlush = [this](const Rect&) { Note("paint"); };
    dialog->OnInitDialog();
    return *dialog;
  }
  void Note(const std::string& event) {
    const std::lock_guard<std::mutex> lock(eventsMutex_);
    events_.push_back(event);
  }
  std::vector<std::string> Events() {
    const std::lock_guard<std::mutex> lock(eventsMutex_);
    return events_;
  }
  void ClearEvents() {
    const std::lock_guard<std::mutex> lock(eventsMutex_);
    events_.clear();
  }
  // The reads of the background thread once it is done, menu 2 on: every
  // one after menu 1's pictures, in menu order.
  static std::vector<std::string> LaterMenusInTheBackground() {
    std::vector<std::string> reads;
    for (int menu = 2; menu <= 4; ++menu)
      for (const bool highlighted : {false, true})
        reads.push_back("read " + MenuPictureName(menu, highlighted) + " in the background");
    return reads;
  }

 private:
  std::mutex eventsMutex_;
  std::vector<std::string> events_;
};

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST_F(PlayerPictureLoadingTest, OnlyMenuOnesNormalPixelsAreReadBeforeTheFirstPaint) {
  PlayerDialog& player = Start();
  EXPECT_FALSE(player.pictureReads.stillToRead(NormalSlot(1)));
  EXPECT_TRUE(player.pictureReads.stillToRead(HighlightSlot(1)));
  for (int menu = 2; menu <= 4; ++menu)
    for (const int slot : {NormalSlot(menu), HighlightSlot(menu)})
      EXPECT_TRUE(player.pictureReads.stillToRead(slot)) << slot;
  // Menu 5 onwards is missing: nothing to read there.
  EXPECT_FALSE(player.pictureReads.stillToRead(NormalSlot(5)));
}

TEST_F(PlayerPictureLoadingTest, TheOtherPicturesAreReadInTheBackgroundAfterTheFirstPaint) {
  PlayerDialog& player = StartActive();
  player.pictureReads.waitForBackgroundReads();
  for (int menu = 1; menu <= 4; ++menu)
    for (const int slot : {NormalSlot(menu), HighlightSlot(menu)})
      EXPECT_FALSE(player.pictureReads.stillToRead(slot)) << slot;
  // What the background read is on show when the menu is: the menu change
  // finds it without reading.
  player.OnLButtonUp({10, 10});
  EXPECT_EQ(player.currentMenu, 3);
  EXPECT_EQ(Pixel(70, 70), OnScreen(NormalColour(3)));
  player.OnMouseMove({10, 10});
  EXPECT_EQ(Pixel(10, 10), OnScreen(NormalColour(3)));
}

TEST_F(PlayerPictureLoadingTest, AClickToAMenuNotReadYetReadsBothItsPicturesAtOnce) {
  PlayerDialog& player = Start();
  player.OnActivate(kActivationActive);  // no erase: the background reads have not begun
  player.OnLButtonUp({10, 10});
  EXPECT_EQ(player.currentMenu, 3);
  EXPECT_FALSE(player.pictureReads.stillToRead(NormalSlot(3)));
  EXPECT_FALSE(player.pictureReads.stillToRead(HighlightSlot(3)));
  EXPECT_TRUE(player.pictureReads.stillToRead(NormalSlot(2)));
  EXPECT_EQ(Pixel(70, 70), OnScreen(NormalColour(3)));
}

TEST_F(PlayerPictureLoadingTest, APictureThatFailsToReadLaterIsMissing) {
  PlayerDialog& player = Start();
  // Cut short after its header was checked: the later read finds it shorter
  // than it was.
  std::filesystem::resize_file(programDir / "menu3.bmp", 60);
  player.OnActivate(kActivationActive);
  player.OnEraseBkgnd();
  player.pictureReads.waitForBackgroundReads();
  EXPECT_EQ(player.images.image(NormalSlot(3)), nullptr);
  EXPECT_NE(player.images.image(HighlightSlot(3)), nullptr);
  EXPECT_NE(player.images.image(NormalSlot(4)), nullptr);
  // The run was counted when the headers were checked: menu 4's sections
  // are still read, and a click to menu 3 shows nothing new.
  player.OnLButtonUp({10, 10});
  EXPECT_EQ(player.currentMenu, 3);
  EXPECT_EQ(Pixel(70, 70), OnScreen(NormalColour(1)));
}

TEST_F(PlayerPictureLoadingTest, MenuOnesHighlightedPictureIsReadAfterTheFirstPaintAndBeforeTheOtherMenus) {
  PlayerDialog& player = StartFollowingReads();
  // Start-up reads the picture it measures the window by, and no other.
  EXPECT_EQ(Events(), (std::vector<std::string>{"read menu1.bmp here"}));
  player.OnActivate(kActivationActive);
  // The first paint of the window on show; the background reads begin
  // after it.
  player.OnEraseBkgnd();
  player.pictureReads.waitForBackgroundReads();
  EXPECT_EQ(Events(),
            Joined({"read menu1.bmp here", "paint", "read menu1h.bmp in the background"}, LaterMenusInTheBackground()));
  for (const Point point : {Point{0, 0}, Point{10, 10}, Point{99, 99}})
    EXPECT_EQ(Pixel(point.x, point.y), OnScreen(NormalColour(1))) << point.x << "," << point.y;
  // The first hover finds it read: a paint and no read.
  const std::vector<std::string> before = Events();
  player.OnMouseMove({10, 10});
  EXPECT_EQ(Pixel(10, 10), OnScreen(HighlightColour(1)));
  EXPECT_EQ(Pixel(70, 70), OnScreen(NormalColour(1)));
  EXPECT_EQ(Events(), Joined(before, {"paint"}));
}

// A hotspot lit before the background reads begin reads the highlighted
// picture at once, before its lit paint; the background passes it by.
TEST_F(PlayerPictureLoadingTest, AHotspotLitBeforeTheBackgroundReadsReadsTheHighlightedPictureAtOnce) {
  const struct {
    const char* name;
    std::function<void(PlayerDialog&)> light;
  } kLightings[] = {
      {"pointer", [](PlayerDialog& player) { player.OnMouseMove({10, 10}); }},
      {"Tab", [](PlayerDialog& player) { EXPECT_TRUE(player.OnKeyDown(kKeyTab, KeyModifiers{})); }},
  };
  for (const auto& lighting : kLightings) {
    SCOPED_TRACE(lighting.name);
    PlayerDialog& player = StartFollowingReads();
    player.OnActivate(kActivationActive);  // no erase yet: the background reads have not begun
    lighting.light(player);
    EXPECT_EQ(Pixel(10, 10), OnScreen(HighlightColour(1)));
    EXPECT_EQ(Pixel(49, 49), OnScreen(HighlightColour(1)));
    EXPECT_EQ(player.litPosition, 1);
    player.OnEraseBkgnd();
    player.pictureReads.waitForBackgroundReads();
    EXPECT_EQ(Pixel(50, 50), OnScreen(NormalColour(1)));
    // The lit paint, then the erase's.
    EXPECT_EQ(Events(),
              Joined({"read menu1.bmp here", "read menu1h.bmp here", "paint", "paint"}, LaterMenusInTheBackground()));
    ClearEvents();
  }
}

// A hover while the background read of the highlighted picture is under
// way waits for that read: the picture is read once and lit as always.
TEST_F(PlayerPictureLoadingTest, AHoverDuringTheBackgroundReadOfTheHighlightedPictureWaitsForIt) {
  std::mutex mutex;
  std::condition_variable changed;
  bool backgroundAtMenuOne = false;
  bool litPaintAsked = false;
  const std::thread::id windowThread = std::this_thread::get_id();
  // The background read of menu1h.bmp holds until the lit paint is asked
  // for, so that the hover comes while that read is under way.
  PlayerDialog& player = StartFollowingReads([&](int slot) {
    if (slot != HighlightSlot(1) || std::this_thread::get_id() == windowThread) return;
    std::unique_lock<std::mutex> lock(mutex);
    backgroundAtMenuOne = true;
    changed.notify_all();
    changed.wait_for(lock, kReadLimit, [&] { return litPaintAsked; });
  });
  player.OnActivate(kActivationActive);
  player.OnEraseBkgnd();
  {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, kReadLimit, [&] { return backgroundAtMenuOne; }));
  }
  EXPECT_FALSE(player.pictureReads.stillToRead(HighlightSlot(1)));
  // Asked for before the slot is looked at, as the debug log's line is.
  player.images.setPaintLog([&](const std::string&) {
    const std::lock_guard<std::mutex> lock(mutex);
    litPaintAsked = true;
    changed.notify_all();
  });
  player.OnMouseMove({10, 10});
  {
    const std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(litPaintAsked);
  }
  EXPECT_EQ(Pixel(10, 10), OnScreen(HighlightColour(1)));
  EXPECT_EQ(Pixel(50, 50), OnScreen(NormalColour(1)));
  player.pictureReads.waitForBackgroundReads();
  const std::vector<std::string> events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "read menu1h.bmp in the background"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "read menu1h.bmp here"), 0);
}

// A highlighted picture of menu 1 that is missing or broken, as start-up
// finds it: the run of highlighted pictures ends or goes on as its header
// says, and lighting shows what its read gives, as when it was read before
// the first paint.
TEST_F(PlayerPictureLoadingTest, AMissingOrBrokenHighlightedMenuOneLightsAsItReads) {
  const fs::path picture = programDir / "menu1h.bmp";
  const std::uint32_t normal = OnScreen(NormalColour(1));
  const std::uint32_t lit = OnScreen(HighlightColour(1));
  const struct {
    const char* name;
    std::function<void()> spoil;
    bool runGoesOn;  // menu 2's sections are read
    std::uint32_t top;
    std::uint32_t bottom;
  } kCases[] = {
      {"missing", [&] { fs::remove(picture); }, false, normal, normal},
      {"no bitmap", [&] { ASSERT_TRUE(WriteFileBytes(picture.string(), std::vector<std::uint8_t>(200, 'x'))); }, false,
       normal, normal},
      {"shorter than a file header", [&] { fs::resize_file(picture, 10); }, false, normal, normal},
      {"cut inside its header", [&] { fs::resize_file(picture, 30); }, true, normal, normal},
      {"rows cut short", [&] { fs::resize_file(picture, 54 + 50 * 300); }, true, normal, lit},
      {"whole", [] {}, true, lit, lit},
  };
  for (const auto& spoilt : kCases) {
    SCOPED_TRACE(spoilt.name);
    WriteMenus(2, 100, 100);
    WriteSettings("[Rectangles1]\r\n1=0,0,100,100\r\n[Rectangles2]\r\n1=1,2,3,4\r\n[PassOverSound]\r\n1=pass.wav\r\n");
    spoilt.spoil();
    PlayerDialog& player = StartActive();
    EXPECT_EQ(player.project.hotspotRects[HotspotIndex(2, 1)] == (Rect{1, 2, 3, 4}), spoilt.runGoesOn);
    player.OnMouseMove({10, 10});
    EXPECT_EQ(player.litPosition, 1);
    EXPECT_EQ(player.litRect, (Rect{0, 0, 100, 100}));
    EXPECT_EQ(recorder.CallsStartingWith("PlaySoundFile"), std::vector<std::string>{"PlaySoundFile pass.wav 1"});
    EXPECT_EQ(Pixel(10, 10), spoilt.top);
    EXPECT_EQ(Pixel(10, 90), spoilt.bottom);
    // Leaving shows the normal picture again.
    player.OnMouseMove({150, 150});
    EXPECT_EQ(Pixel(10, 10), normal);
    EXPECT_EQ(Pixel(10, 90), normal);
  }
}

}  // namespace
