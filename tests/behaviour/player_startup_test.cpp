#include <functional>

#include "player/player_app.h"
#include "tests/behaviour/player_test_fixture.h"

namespace {

using namespace player_test;

class PlayerStartupTest : public PlayerTest {
 protected:
  // The calls of start-up that place and caption the window, in order.
  std::vector<std::string> WindowCalls() {
    std::vector<std::string> result;
    for (const std::string& call : recorder.calls)
      for (const char* prefix : {"SetIcon", "SetCaption", "MoveWindow", "SetTimer", "RunModal", "EndModal"})
        if (call.rfind(prefix, 0) == 0) result.push_back(call);
    return result;
  }
  // A settings file with hotspot 1 of menus 1..count at distinct places.
  std::string HotspotSections(int count) {
    std::string text;
    for (int menu = 1; menu <= count; ++menu) {
      const std::string n = std::to_string(menu);
      text += "[Rectangles" + n + "]\r\n1=" + n + ",2,30,40\r\n";
      text += "[Executable" + n + "]\r\n1=run" + n + ".exe\r\n";
      text += "[QuitAfterExecute" + n + "]\r\n1=TRUE\r\n";
      text += "[AviFileName" + n + "]\r\n1=clip" + n + ".avi\r\n";
    }
    return text;
  }
  bool MenuWasRead(const PlayerDialog& player, int menu) {
    const int index = HotspotIndex(menu, 1);
    const std::string n = std::to_string(menu);
    const bool read = player.project.hotspotRects[index] == Rect{menu, 2, 30, 40};
    EXPECT_EQ(read, player.project.hotspotActions[index] == "run" + n + ".exe") << "menu " << menu;
    EXPECT_EQ(read, player.project.quitAfterExecute[index] == "TRUE") << "menu " << menu;
    EXPECT_EQ(read, player.project.videoFiles[menu - 1] == "clip" + n + ".avi") << "menu " << menu;
    return read;
  }
};

TEST_F(PlayerStartupTest, PlacesTheWindowAroundMenuOneAndStartsTheVideoTimer) {
  WriteMenus(2, 640, 480);
  WriteSettings("[General]\r\nTitle=Welcome\r\n");
  PlayerDialog& player = Start();

  EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"SetIcon 128 big", "SetIcon 128 small", "SetCaption Welcome",
                                                     "MoveWindow 0 0 646 505", "SetTimer 1 100"}));
  EXPECT_EQ(host().caption(), "Welcome");
  EXPECT_EQ(player.images.imageWidth(), 640);
  EXPECT_EQ(player.images.imageHeight(), 480);
  EXPECT_EQ(player.clientRect, (Rect{0, 0, 640, 480}));
  EXPECT_EQ(player.currentMenu, 1);
  EXPECT_EQ(player.pendingVideo, 0);
  EXPECT_EQ(player.windowActive, 0u);
  EXPECT_EQ(player.modulePath, recorder.modulePath);
  EXPECT_EQ(settings->path(), (programDir / "menurun.ini").string());
  EXPECT_EQ(player.screenDC, &host().dc());
  EXPECT_EQ(host().timers, (std::map<int, unsigned>{{1, 100}}));
  EXPECT_EQ(player.OnQueryDragIcon(), 128u);
}

TEST_F(PlayerStartupTest, WindowSizeFollowsTheMetricsAndThePicture) {
  WriteMenus(1, 300, 100);
  recorder.metrics[kMetricEdgeHeight] = 4;
  recorder.metrics[kMetricMenuHeight] = 10;
  Start();
  // Width adds three edges, height three edges and the menu bar.
  EXPECT_EQ(recorder.CallsStartingWith("MoveWindow"), std::vector<std::string>{"MoveWindow 0 0 312 122"});
}

TEST_F(PlayerStartupTest, AMenuOneWithoutPixelsGetsTheClientAreaOfAMissingOne) {
  std::vector<std::uint8_t> bare(14, 0);  // "BM" and nothing else
  bare[0] = 'B';
  bare[1] = 'M';
  const auto sized = [](int width, int height) {
    BmpSpec bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.rowBytes = std::vector<std::uint8_t>{};
    return MakeBmp(bmp);
  };
  // Also sides as large as 32 bits allow beside a side of 0.
  for (const std::vector<std::uint8_t>& picture :
       {bare, sized(0, 480), sized(640, 0), sized(0, INT32_MAX), sized(INT32_MAX, 0)}) {
    ASSERT_TRUE(WriteFileBytes((programDir / "menu1.bmp").string(), picture));
    recorder.calls.clear();
    PlayerDialog& player = Start();
    EXPECT_NE(player.images.image(NormalSlot(1)), nullptr);
    EXPECT_EQ(recorder.CallsStartingWith("MoveWindow"), std::vector<std::string>{"MoveWindow 0 0 646 505"});
    EXPECT_EQ(player.clientRect, (Rect{0, 0, 640, 480}));
  }
}

TEST_F(PlayerStartupTest, ATopDownMenuOneGetsAWindowAsHighAsItsRows) {
  BmpSpec bmp;
  bmp.width = 300;
  bmp.height = -100;  // rows stored top-down
  bmp.pixel = [](int, int y) { return y < 50 ? NormalColour(1) : HighlightColour(1); };
  ASSERT_TRUE(WriteFileBytes((programDir / "menu1.bmp").string(), MakeBmp(bmp)));
  PlayerDialog& player = Start();

  EXPECT_EQ(player.images.imageHeight(), -100);
  EXPECT_EQ(recorder.CallsStartingWith("MoveWindow"), std::vector<std::string>{"MoveWindow 0 0 306 125"});
  EXPECT_EQ(player.clientRect, (Rect{0, 0, 300, 100}));
  player.OnEraseBkgnd();
  EXPECT_EQ(Pixel(10, 0), OnScreen(NormalColour(1)));
  EXPECT_EQ(Pixel(10, 99), OnScreen(HighlightColour(1)));
}

TEST_F(PlayerStartupTest, WithoutMenuOnePictureTheClientAreaIs640By480) {
  WriteHighlightPicture(1);
  PlayerDialog& player = Start();
  EXPECT_FALSE(player.images.hasImageSize());
  EXPECT_EQ(recorder.CallsStartingWith("MoveWindow"), std::vector<std::string>{"MoveWindow 0 0 646 505"});
  EXPECT_EQ(player.clientRect, (Rect{0, 0, 640, 480}));
}

TEST_F(PlayerStartupTest, PicturesLoadIntoTheirSlotsEachRunStoppingAtItsFirstGap) {
  WriteNormalPicture(1);
  WriteNormalPicture(3);  // menu2.bmp is missing
  for (int menu : {1, 2, 3, 5}) WriteHighlightPicture(menu);  // menu4h.bmp is missing
  PlayerDialog& player = Start();

  EXPECT_NE(player.images.image(NormalSlot(1)), nullptr);
  EXPECT_EQ(player.images.image(NormalSlot(2)), nullptr);
  EXPECT_EQ(player.images.image(NormalSlot(3)), nullptr);
  for (int menu : {1, 2, 3}) EXPECT_NE(player.images.image(HighlightSlot(menu)), nullptr) << menu;
  EXPECT_EQ(player.images.image(HighlightSlot(4)), nullptr);
  EXPECT_EQ(player.images.image(HighlightSlot(5)), nullptr);
}

TEST_F(PlayerStartupTest, SectionsAreReadUpToOneMenuPastTheHighlightedRun) {
  WriteMenus(3);
  WriteHighlightPicture(5);  // after the gap at menu 4: not counted
  WriteNormalPicture(5);
  WriteSettings(HotspotSections(6));
  PlayerDialog& player = Start();
  for (int menu = 1; menu <= 4; ++menu) EXPECT_TRUE(MenuWasRead(player, menu)) << menu;
  for (int menu = 5; menu <= 6; ++menu) EXPECT_FALSE(MenuWasRead(player, menu)) << menu;
}

TEST_F(PlayerStartupTest, AllFortyHighlightedPicturesReadAllFortyMenus) {
  WriteMenus(40, 4, 4);
  WriteSettings(HotspotSections(40));
  PlayerDialog& player = Start();
  for (int menu = 1; menu <= 40; ++menu) {
    EXPECT_TRUE(MenuWasRead(player, menu)) << menu;
    EXPECT_NE(player.images.image(HighlightSlot(menu)), nullptr) << menu;
  }
}

TEST_F(PlayerStartupTest, WithoutHighlightedPicturesMenuOneIsStillRead) {
  WriteNormalPicture(1);
  WriteNormalPicture(2);
  WriteSettings(HotspotSections(2));
  PlayerDialog& player = Start();
  EXPECT_TRUE(MenuWasRead(player, 1));
  EXPECT_FALSE(MenuWasRead(player, 2));
  for (int slot = kMenuCount; slot < kImageSlotCount; ++slot) EXPECT_EQ(player.images.image(slot), nullptr) << slot;
}

TEST_F(PlayerStartupTest, HotspotValuesAreParsedAndEmptyOnesGiveTheEmptyRectangle) {
  WriteMenus(1);
  WriteSettings(
      "[Rectangles1]\r\n1=10,20,110,60\r\n2=\r\n3=,,10,,20,110,60\r\n4=110,60,10,20\r\n51=1,1,9,9\r\n"
      "[Executable1]\r\n1=  notepad.exe readme.txt  \r\n");
  PlayerDialog& player = Start();
  const auto& rects = player.project.hotspotRects;
  EXPECT_EQ(rects[HotspotIndex(1, 1)], (Rect{10, 20, 110, 60}));
  EXPECT_EQ(rects[HotspotIndex(1, 2)], Rect{});
  EXPECT_EQ(rects[HotspotIndex(1, 3)], (Rect{10, 20, 110, 60}));
  EXPECT_EQ(rects[HotspotIndex(1, 4)], (Rect{110, 60, 10, 20}));
  EXPECT_EQ(rects[HotspotIndex(2, 1)], Rect{});  // key 51 of menu 1 lands nowhere
  EXPECT_EQ(player.project.hotspotActions[HotspotIndex(1, 1)], "notepad.exe readme.txt");
}

TEST_F(PlayerStartupTest, ReadsASettingsFileNamedInOtherLetterCase) {
  WriteMenus(1);
  std::ofstream(programDir / "MENURUN.INI", std::ios::binary)
      << "[General]\r\nTitle=From the CD\r\n[Rectangles1]\r\n1=10,20,110,60\r\n[Executable1]\r\n1=setup.exe\r\n";
  PlayerDialog& player = Start();
  EXPECT_EQ(settings->path(), (programDir / "MENURUN.INI").string());
  EXPECT_EQ(host().caption(), "From the CD");
  EXPECT_EQ(player.project.hotspotRects[HotspotIndex(1, 1)], (Rect{10, 20, 110, 60}));
  EXPECT_EQ(player.project.hotspotActions[HotspotIndex(1, 1)], "setup.exe");
}

TEST_F(PlayerStartupTest, WithoutSettingsFileTheDefaultsHold) {
  WriteMenus(2);
  PlayerDialog& player = Start();
  const PlayerProject& project = player.project;
  EXPECT_EQ(recorder.CallsStartingWith("SetCaption"), std::vector<std::string>{"SetCaption "});
  EXPECT_EQ(project.windowTitle, "");
  EXPECT_EQ(project.passOverSound, "");
  EXPECT_EQ(project.selectSound, "");
  EXPECT_EQ(project.menuChangeSound, "");
  EXPECT_FALSE(project.videoPlayBar);
  EXPECT_EQ(project.videoAlignment, 3);
  EXPECT_EQ(project.videoStopStyle, 2);
  EXPECT_FALSE(project.debugLogging);
  for (const std::string& video : project.videoFiles) EXPECT_EQ(video, "");
  for (const Rect& rect : project.hotspotRects) EXPECT_EQ(rect, Rect{});
  EXPECT_FALSE(fs::exists(workDir / "autodbg.txt"));
}

TEST_F(PlayerStartupTest, ProjectWideSettingsAreTakenWithExactWords) {
  WriteMenus(1);
  WriteSettings(
      "[General]\r\nTitle=  Main menu  \r\n[PassOverSound]\r\n1=pass.wav\r\n[SelectSound]\r\n1=select.wav\r\n"
      "[MenuChangeSound]\r\n1=change.wav\r\n[AviPlayBarOn]\r\n1=TRUE\r\n[AviAlignment]\r\n1=Bottom\r\n"
      "[AviSelectStyle]\r\n1=Stop\r\n");
  PlayerDialog& player = Start();
  const PlayerProject& project = player.project;
  EXPECT_EQ(host().caption(), "Main menu");
  EXPECT_EQ(project.passOverSound, "pass.wav");
  EXPECT_EQ(project.selectSound, "select.wav");
  EXPECT_EQ(project.menuChangeSound, "change.wav");
  EXPECT_TRUE(project.videoPlayBar);
  EXPECT_EQ(project.videoAlignment, 5);
  EXPECT_EQ(project.videoStopStyle, 1);
}

TEST_F(PlayerStartupTest, OtherSpellingsFallBack) {
  WriteMenus(1);
  WriteSettings("[AviPlayBarOn]\r\n1=true\r\n[AviAlignment]\r\n1=top\r\n[AviSelectStyle]\r\n1=Continue \r\n"
                "[Debug]\r\nLogging=True\r\n");
  PlayerDialog& player = Start();
  EXPECT_FALSE(player.project.videoPlayBar);
  EXPECT_EQ(player.project.videoAlignment, 3);
  EXPECT_EQ(player.project.videoStopStyle, 3);  // surrounding blanks are not part of a value
  EXPECT_FALSE(player.project.debugLogging);
  EXPECT_FALSE(fs::exists(workDir / "autodbg.txt"));
}

TEST_F(PlayerStartupTest, GeneralWithoutTitleGivesAnEmptyCaption) {
  WriteMenus(1);
  WriteSettings("[General]\r\nOther=x\r\n");
  Start();
  EXPECT_EQ(recorder.CallsStartingWith("SetCaption"), std::vector<std::string>{"SetCaption "});
  EXPECT_EQ(host().caption(), "");
}

TEST_F(PlayerStartupTest, LoggingEmptiesTheLogAndWritesTheStartUpPaintFirst) {
  WriteMenus(1, 640, 480);
  WriteSettings("[Debug]\r\nLogging=TRUE\r\n");
  std::ofstream(workDir / "autodbg.txt") << "old content that must go\n";
  PlayerDialog& player = Start();
  EXPECT_TRUE(player.project.debugLogging);
  // The start-up paint covers the client area as measured before the move.
  EXPECT_EQ(LogLines(), std::vector<std::string>{PaintLine(0, 0, 0, 0)});

  player.OnEraseBkgnd();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{PaintLine(0, 0, 0, 0), PaintLine(0, 0, 640, 480)}));
  std::ifstream file(workDir / "autodbg.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, PaintLine(0, 0, 0, 0) + "\r\n" + PaintLine(0, 0, 640, 480) + "\r\n");
}

TEST_F(PlayerStartupTest, LoggingUsesALogFileNamedInOtherLetterCase) {
  WriteMenus(1);
  WriteSettings("[Debug]\r\nLogging=TRUE\r\n");
  std::ofstream(workDir / "AutoDbg.TXT") << "old\n";
  Start();
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(workDir)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"AutoDbg.TXT"}) << "one log, under the name it had";
  std::ifstream file(workDir / "AutoDbg.TXT", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, PaintLine(0, 0, 0, 0) + "\r\n");
}

TEST_F(PlayerStartupTest, ALogThatCannotBeCreatedEndsThePlayerWithStatusOne) {
  WriteMenus(1);
  WriteSettings("[Debug]\r\nLogging=TRUE\r\n");
  fs::create_directory(workDir / "autodbg.txt");
  EXPECT_EXIT(Start(), testing::ExitedWithCode(1), "");
}

TEST_F(PlayerStartupTest, TheLogIsNotNeededWhenLoggingIsOff) {
  WriteMenus(1);
  WriteSettings("[Debug]\r\nLogging=FALSE\r\n");
  fs::create_directory(workDir / "autodbg.txt");
  Start();
  EXPECT_EQ(recorder.CallsStartingWith("SetTimer"), std::vector<std::string>{"SetTimer 1 100"});
}

TEST_F(PlayerStartupTest, TheApplicationRunsTheDialogModallyAndEndsTheProgram) {
  WriteMenus(1, 64, 48);
  std::uint32_t shown = 0;
  recorder.modalScripts[PlayerDialog::kTemplateId] = [&](RecordingHost& window) {
    shown = window.dc().Pixel(10, 10);
    window.dialog()->OnOK();
  };
  PlayerApp app(recorder.platform());
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(app.settings().path(), (programDir / "menurun.ini").string());
  // The move's repaint drew menu 1 through the background erase.
  EXPECT_EQ(shown, OnScreen(NormalColour(1)));
  const std::vector<std::string> calls = WindowCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "RunModal 102");
  EXPECT_EQ(calls.back(), "EndModal 102");
}

TEST_F(PlayerStartupTest, AFolderNamedOnTheCommandLineHoldsTheProjectInsteadOfTheProgramFolder) {
  WriteMenus(1, 200, 200);
  WriteSettings("[General]\r\nTitle=program folder\r\n");
  WriteSolidPicture(workDir / "menu1.bmp", 300, 100, NormalColour(5));
  std::ofstream(workDir / "menurun.ini", std::ios::binary) << "[General]\r\nTitle=named folder\r\n";
  recorder.folderArgument = (workDir / "").string();

  PlayerDialog& player = Start();
  EXPECT_EQ(settings->path(), (workDir / "menurun.ini").string());
  EXPECT_EQ(host().caption(), "named folder");
  EXPECT_EQ(player.images.imageWidth(), 300);
  EXPECT_EQ(player.images.imageHeight(), 100);
  // Only the named folder's pictures: it has no highlighted ones.
  EXPECT_EQ(player.images.image(HighlightSlot(1)), nullptr);
  EXPECT_EQ(player.modulePath, recorder.modulePath);
}

}  // namespace
