// A healthy run prints nothing, even on a machine without sound hardware,
// sound server, session bus or runtime folder; MENURUN_VERBOSE=1 lets the
// libraries speak again.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/wave_writer.h"

namespace {

const QRect kHotspot(20, 20, 100, 60);

class QuietConsoleTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* program : {"menurun", "spotedit", "spotedit.bmp"}) ASSERT_TRUE(project.CopyFromBuild(program));
    ASSERT_TRUE(project.WritePicture("menu1.bmp", MenuPicture(1, false, 200, 150, 8)));
    ASSERT_TRUE(project.WritePicture("menu1h.bmp", MenuPicture(1, true, 200, 150, 8)));
    WriteWave(project.folder() / "over.wav", 1);
    WriteWave(project.folder() / "press.wav", 1);
    // One hotspot that sounds when entered and ends the player when clicked.
    ASSERT_TRUE(project.WriteText(
        "menurun.ini", SettingsText({{"PassOverSound", {{"1", "over.wav"}}},
                                     {"SelectSound", {{"1", "press.wav"}}},
                                     {"Rectangles1", {{"1", "20,20,120,80"}}},
                                     {"Executable1", {{"1", ""}}},
                                     {"QuitAfterExecute1", {{"1", "TRUE"}}}})));
    ASSERT_TRUE(desktop->MoveMouse(1023, 767));
  }

  ChildProcess StartBare(const std::string& program, std::vector<std::string> environment = {}) const {
    LaunchOptions options = OnDisplay(server->display(), project.folder().string());
    // Nothing of a desktop session: no runtime folder, bus or sound server.
    options.environment = {"XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER", "MENURUN_VERBOSE"};
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    options.outputFile = project.Path(program + ".out");
    return ChildProcess({project.Path(program)}, options);
  }

  // Plays the menu to its end: the pointer enters the hotspot (the
  // pass-over sound), then clicks it (the select sound, then the close).
  void RunPlayerToItsEnd(ChildProcess& player) {
    ASSERT_TRUE(player.started());
    ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid())) << "the player shows no active window";
    ASSERT_TRUE(desktop->MoveMouse(kHotspot.center().x(), kHotspot.center().y()));
    const PictureColors lit = ColorsOf(MenuPicture(1, true, 200, 150, 8));
    ASSERT_TRUE(WaitForScreen([&](const QImage& shot) { return CountDifferentPixels(shot, {0, 0}, lit, kHotspot) == 0; }))
        << "the hotspot does not light";
    ASSERT_TRUE(desktop->Click());
    EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0);
  }
};

TEST_F(QuietConsoleTest, AHealthyPlayerAndEditorRunPrintNothing) {
  ChildProcess player = StartBare("menurun");
  RunPlayerToItsEnd(player);
  EXPECT_EQ(project.ReadText("menurun.out"), "");

  ChildProcess editor = StartBare("spotedit");
  ASSERT_TRUE(editor.started());
  // Escape reaches the editor once its window has the keyboard.
  ASSERT_TRUE(desktop->FindActiveWindowOf(editor.pid())) << "the editor shows no active window";
  ASSERT_TRUE(desktop->Key("Escape"));
  EXPECT_EQ(editor.WaitForExit(Milliseconds(10000)), 0);
  EXPECT_EQ(project.ReadText("spotedit.out"), "");
}

TEST_F(QuietConsoleTest, VerboseShowsWhatTheLibrariesSay) {
  // A sound server that cannot be reached makes the sound service speak.
  ChildProcess player = StartBare("menurun", {"MENURUN_VERBOSE=1", "PULSE_SERVER=unix:/nonexistent/pulse"});
  RunPlayerToItsEnd(player);
  EXPECT_NE(project.ReadText("menurun.out"), "");
}

}  // namespace
