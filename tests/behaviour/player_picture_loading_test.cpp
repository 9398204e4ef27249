// When the player reads its pictures: every picture's header at start-up,
// menu 1's pixels before the first paint, the others after it in the
// background, or at once when a menu is shown before they are read.
#include <filesystem>

#include "tests/behaviour/player_test_fixture.h"

namespace {

using namespace player_test;

class PlayerPictureLoadingTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    WriteMenus(4, 100, 100);
    WriteSettings("[Rectangles1]\r\n1=0,0,50,50\r\n[Executable1]\r\n1=_menu3\r\n");
  }
};

TEST_F(PlayerPictureLoadingTest, OnlyMenuOnesPixelsAreReadBeforeTheFirstPaint) {
  PlayerDialog& player = Start();
  for (const int slot : {NormalSlot(1), HighlightSlot(1)}) EXPECT_FALSE(player.pictureReads.stillToRead(slot)) << slot;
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

}  // namespace
