#include "tests/behaviour/player_test_fixture.h"

namespace {

using namespace player_test;

class PlayerVideoTest : public PlayerTest {
 protected:
  std::vector<std::string> VideoCalls() {
    std::vector<std::string> result;
    for (const std::string& call : recorder.calls)
      for (const char* prefix : {"Video", "KillTimer", "SetTimer", "PlaySoundFile", "ShellExecuteFile", "PostClose"})
        if (call.rfind(prefix, 0) == 0) result.push_back(call);
    return result;
  }
  // Menus 1 and 2 with their clips; hotspot 1 of menu 1 runs a program,
  // hotspot 2 goes to menu 2, hotspot 3 to menu 1 itself.
  PlayerDialog& StartProject(const std::string& extraSettings) {
    WriteMenus(2, 100, 100);
    WriteSettings("[Rectangles1]\r\n1=0,0,10,10\r\n2=10,0,20,10\r\n3=20,0,30,10\r\n"
                  "[Executable1]\r\n1=run.exe\r\n2=_menu2\r\n3=_menu1\r\n"
                  "[AviFileName1]\r\n1=clip1.avi\r\n[AviFileName2]\r\n1=clip2.avi\r\n"
                  "[SelectSound]\r\n1=select.wav\r\n[MenuChangeSound]\r\n1=change.wav\r\n" +
                  extraSettings);
    recorder.playableVideos["clip1.avi"] = {40, 30};
    recorder.playableVideos["clip2.avi"] = {20, 10};
    return StartActive();
  }
  const Point kRunHotspot{5, 5};
  const Point kMenuTwoHotspot{15, 5};
  const Point kSameMenuHotspot{25, 5};
};

TEST_F(PlayerVideoTest, PlacementByAlignment) {
  struct Case {
    int clientWidth, clientHeight, clipWidth, clipHeight;
    const char* alignment;
    int x, y;
  };
  for (const Case& c : {Case{640, 480, 320, 240, "Top", 160, 24}, Case{640, 480, 320, 240, "Left", 32, 120},
                        Case{640, 480, 320, 240, "Center", 160, 120}, Case{640, 480, 320, 240, "Right", 288, 120},
                        Case{640, 480, 320, 240, "Bottom", 160, 216}, Case{640, 480, 321, 240, "Center", 160, 120},
                        Case{320, 240, 641, 100, "Top", -160, 12}, Case{99, 59, 33, 21, "Bottom", 33, 36},
                        Case{99, 59, 33, 21, "Right", 62, 19}}) {
    WriteMenus(1, c.clientWidth, c.clientHeight);
    WriteSettings(std::string("[AviAlignment]\r\n1=") + c.alignment + "\r\n[AviFileName1]\r\n1=clip.avi\r\n");
    recorder.playableVideos["clip.avi"] = {c.clipWidth, c.clipHeight};
    PlayerDialog& player = Start();
    recorder.calls.clear();
    player.OnTimer(1);
    const std::vector<std::string> moves = recorder.CallsStartingWith("Video");
    ASSERT_EQ(moves.size(), 4u) << c.alignment;
    EXPECT_EQ(moves[2].substr(moves[2].find('.')), ".Move " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                                                        std::to_string(c.clipWidth) + " " +
                                                        std::to_string(c.clipHeight))
        << c.clientWidth << "x" << c.clientHeight << " " << c.clipWidth << "x" << c.clipHeight << " " << c.alignment;
  }
}

TEST_F(PlayerVideoTest, AnyOtherAlignmentCoversTheClientArea) {
  for (int alignment : {0, 6, -1}) {
    WriteMenus(1, 120, 80);
    recorder.playableVideos["clip.avi"] = {40, 30};
    PlayerDialog& player = Start();
    player.videoWindow = host().CreateVideoView(false);
    recorder.calls.clear();
    EXPECT_EQ(player.openVideoClip(player.videoWindow.get(), "clip.avi", alignment), 0);
    const std::vector<std::string> calls = recorder.CallsStartingWith("Video");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].substr(calls[1].find('.')), ".Move 0 0 120 80") << alignment;
  }
}

TEST_F(PlayerVideoTest, TheFirstTickStartsMenuOnesClipAndKillsTheTimer) {
  PlayerDialog& player = StartProject("");
  player.OnTimer(1);
  EXPECT_EQ(VideoCalls(), (std::vector<std::string>{"Video1.Create", "Video1.Open clip1.avi", "Video1.Move 30 35 40 30",
                                                    "Video1.Play", "KillTimer 1"}));
  EXPECT_TRUE(host().timers.empty());
  EXPECT_TRUE(player.videoOpen);
  EXPECT_NE(player.videoWindow, nullptr);
  EXPECT_EQ(recorder.liveVideoViews, 1);
}

TEST_F(PlayerVideoTest, StartUpHintsMenuOnesClipOnlyWhenOneIsNamed) {
  StartProject("");
  EXPECT_EQ(recorder.preparedVideos, std::vector<std::string>{"clip1.avi"});

  recorder.preparedVideos.clear();
  WriteMenus(1, 100, 100);
  WriteSettings("[AviFileName2]\r\n1=clip2.avi\r\n");
  StartActive();
  EXPECT_TRUE(recorder.preparedVideos.empty()) << "menu 1 names no clip";
}

TEST_F(PlayerVideoTest, ThePlayBarSettingChoosesTheView) {
  PlayerDialog& player = StartProject("[AviPlayBarOn]\r\n1=TRUE\r\n");
  player.OnTimer(1);
  EXPECT_EQ(recorder.CallsStartingWith("Video1.Create"), std::vector<std::string>{"Video1.Create playbar"});
}

TEST_F(PlayerVideoTest, AClipThatDoesNotOpenDestroysItsView) {
  WriteMenus(1, 100, 100);
  WriteSettings("[AviFileName1]\r\n1=missing.avi\r\n");
  PlayerDialog& player = StartActive();
  player.OnTimer(1);
  EXPECT_EQ(VideoCalls(), (std::vector<std::string>{"Video1.Create", "Video1.Open missing.avi", "KillTimer 1",
                                                    "Video1.Destroy"}));
  EXPECT_FALSE(player.videoOpen);
  EXPECT_EQ(player.videoWindow, nullptr);
  EXPECT_EQ(recorder.liveVideoViews, 0);
}

TEST_F(PlayerVideoTest, AnEmptyNameGoesThroughTheSameWay) {
  WriteMenus(1, 100, 100);
  PlayerDialog& player = StartActive();
  player.OnTimer(1);
  EXPECT_EQ(VideoCalls(),
            (std::vector<std::string>{"Video1.Create", "Video1.Open ", "KillTimer 1", "Video1.Destroy"}));

  recorder.playableVideos[""] = {10, 10};
  recorder.calls.clear();
  player.OnTimer(1);
  EXPECT_EQ(VideoCalls(), (std::vector<std::string>{"Video2.Create", "Video2.Open ", "Video2.Move 45 45 10 10",
                                                    "Video2.Play", "KillTimer 1"}));
}

TEST_F(PlayerVideoTest, AnyTimerIdStartsThePendingClip) {
  PlayerDialog& player = StartProject("");
  player.OnTimer(7);
  EXPECT_EQ(recorder.CallsStartingWith("Video1.Open"), std::vector<std::string>{"Video1.Open clip1.avi"});
}

TEST_F(PlayerVideoTest, APendingClipOutsideTheMenusStartsNothing) {
  for (int pending : {-1, 40, 1000}) {
    PlayerDialog& player = StartProject("");
    player.pendingVideo = pending;
    recorder.calls.clear();
    player.OnTimer(1);
    EXPECT_EQ(VideoCalls(), std::vector<std::string>{"KillTimer 1"}) << pending;
    EXPECT_EQ(player.videoWindow, nullptr) << pending;
  }
}

TEST_F(PlayerVideoTest, StopStylesDuringARunAction) {
  struct Case {
    const char* word;
    std::vector<std::string> calls;
    bool viewStays;
  };
  const std::vector<std::string> launch{"PlaySoundFile select.wav 1", "ShellExecuteFile open [run.exe] none 1"};
  auto with = [&](std::vector<std::string> first) {
    first.insert(first.end(), launch.begin(), launch.end());
    return first;
  };
  for (const Case& c : {Case{"Stop", with({"Video1.Destroy"}), false}, Case{"Pause", with({"Video1.Stop"}), true},
                        Case{"Continue", with({}), true}, Case{"", with({"Video1.Stop"}), true}}) {
    PlayerDialog& player = StartProject(std::string("[AviSelectStyle]\r\n1=") + c.word + "\r\n");
    player.OnTimer(1);
    recorder.calls.clear();
    player.OnLButtonUp(kRunHotspot);
    // The names count from 1 for each new platform view; this is the first.
    std::vector<std::string> calls = VideoCalls();
    for (std::string& call : calls)
      if (call.rfind("Video", 0) == 0) call = "Video1" + call.substr(call.find('.'));
    EXPECT_EQ(calls, c.calls) << c.word;
    EXPECT_EQ(player.videoWindow != nullptr, c.viewStays) << c.word;
    EXPECT_TRUE(player.videoOpen) << c.word;
  }
}

TEST_F(PlayerVideoTest, AMenuChangeDuringPlaybackRemovesTheViewAndStartsTheNewClip) {
  PlayerDialog& player = StartProject("");
  player.OnTimer(1);
  recorder.calls.clear();
  player.OnLButtonUp(kMenuTwoHotspot);
  EXPECT_EQ(VideoCalls(), (std::vector<std::string>{"Video1.Destroy", "PlaySoundFile change.wav 1", "SetTimer 1 1"}));
  EXPECT_EQ(recorder.liveVideoViews, 0);
  EXPECT_EQ(player.pendingVideo, 1);

  recorder.calls.clear();
  player.OnTimer(1);
  // A clip was open before, so the new view is asked to close one first.
  EXPECT_EQ(VideoCalls(), (std::vector<std::string>{"Video2.Create", "Video2.Close", "Video2.Open clip2.avi",
                                                    "Video2.Move 40 45 20 10", "Video2.Play", "KillTimer 1"}));
}

TEST_F(PlayerVideoTest, AMenuChangeWhileHaltedRemovesTheView) {
  PlayerDialog& player = StartProject("[AviSelectStyle]\r\n1=Pause\r\n");
  player.OnTimer(1);
  player.OnLButtonUp(kRunHotspot);
  recorder.calls.clear();
  player.OnLButtonUp(kMenuTwoHotspot);
  EXPECT_EQ(VideoCalls(), (std::vector<std::string>{"Video1.Destroy", "PlaySoundFile change.wav 1", "SetTimer 1 1"}));
}

TEST_F(PlayerVideoTest, AMenuChangeAfterStopFindsNoView) {
  PlayerDialog& player = StartProject("[AviSelectStyle]\r\n1=Stop\r\n");
  player.OnTimer(1);
  player.OnLButtonUp(kRunHotspot);
  recorder.calls.clear();
  player.OnLButtonUp(kMenuTwoHotspot);
  EXPECT_EQ(VideoCalls(), (std::vector<std::string>{"PlaySoundFile change.wav 1", "SetTimer 1 1"}));
}

TEST_F(PlayerVideoTest, GoingToTheMenuOnShowRestartsItsClip) {
  PlayerDialog& player = StartProject("");
  player.OnTimer(1);
  recorder.calls.clear();
  player.OnLButtonUp(kSameMenuHotspot);
  EXPECT_EQ(player.currentMenu, 1);
  EXPECT_EQ(player.pendingVideo, 0);
  player.OnTimer(1);
  EXPECT_EQ(VideoCalls(),
            (std::vector<std::string>{"Video1.Destroy", "PlaySoundFile change.wav 1", "SetTimer 1 1", "Video2.Create",
                                      "Video2.Close", "Video2.Open clip1.avi", "Video2.Move 30 35 40 30",
                                      "Video2.Play", "KillTimer 1"}));
}

TEST_F(PlayerVideoTest, DestroyDeletesThePalettesThenClosesTheClipAndTheView) {
  WriteIndexedPicture("menu1.bmp", 16, 100, 100);
  WriteIndexedPicture("menu1h.bmp", 16, 100, 100);
  WriteSettings("[AviFileName1]\r\n1=clip1.avi\r\n");
  recorder.playableVideos["clip1.avi"] = {40, 30};
  PlayerDialog& player = StartActive();
  player.OnTimer(1);
  ASSERT_NE(player.images.palette(NormalSlot(1)), nullptr);
  ASSERT_NE(player.images.palette(HighlightSlot(1)), nullptr);
  recorder.calls.clear();

  player.OnDestroy();
  EXPECT_EQ(player.images.palette(NormalSlot(1)), nullptr);
  EXPECT_EQ(player.images.palette(HighlightSlot(1)), nullptr);
  EXPECT_NE(player.images.image(NormalSlot(1)), nullptr);  // pictures go with the dialog
  EXPECT_EQ(VideoCalls(), (std::vector<std::string>{"Video1.Close", "Video1.Destroy"}));
  EXPECT_EQ(recorder.liveVideoViews, 0);
}

TEST_F(PlayerVideoTest, DestroyWithoutAnOpenClipOnlyDestroysTheView) {
  PlayerDialog& player = StartProject("");
  player.videoWindow = host().CreateVideoView(false);  // a view whose clip never opened
  recorder.calls.clear();
  player.OnDestroy();
  EXPECT_EQ(VideoCalls(), std::vector<std::string>{"Video1.Destroy"});
}

TEST_F(PlayerVideoTest, ContinueWithQuitKeepsPlayingUntilTheDialogCloses) {
  WriteMenus(1, 100, 100);
  WriteSettings("[Rectangles1]\r\n1=0,0,10,10\r\n[Executable1]\r\n1=run.exe\r\n[QuitAfterExecute1]\r\n1=TRUE\r\n"
                "[AviFileName1]\r\n1=clip1.avi\r\n[AviSelectStyle]\r\n1=Continue\r\n");
  recorder.playableVideos["clip1.avi"] = {40, 30};
  recorder.modalScripts[PlayerDialog::kTemplateId] = [](RecordingHost& window) {
    auto& player = static_cast<PlayerDialog&>(*window.dialog());
    player.OnActivate(kActivationActive);
    player.OnTimer(1);
    player.OnLButtonUp({5, 5});
  };
  settings = std::make_unique<ProjectSettings>();
  dialog = std::make_unique<PlayerDialog>(recorder.platform(), *settings);
  dialog->DoModal();
  EXPECT_EQ(VideoCalls(),
            (std::vector<std::string>{"SetTimer 1 100", "Video1.Create", "Video1.Open clip1.avi",
                                      "Video1.Move 30 35 40 30", "Video1.Play", "KillTimer 1", "PlaySoundFile  1",
                                      "ShellExecuteFile open [run.exe] none 1", "PostClose", "Video1.Close",
                                      "Video1.Destroy"}));
  EXPECT_TRUE(host().ended());
}

}  // namespace
