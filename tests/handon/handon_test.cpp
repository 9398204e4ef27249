// A project of each kind of clip, handed on by the pack of the build (as
// `make bundle` hands on the demo) and run in a minimal Debian root.
//
// Set by CTest besides the fixture's variables: MENURUN_BINARY_DIR, where
// bin/menurun-pack lies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/recognised_text.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/handon/handon_fixture.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const QRect kRunHotspot(10, 200, 60, 30);
const QRect kGoToNext(250, 200, 60, 30);
// The codecs of the clips of menus 1, 2, ...: each that the player plays.
const std::vector<std::vector<std::string>> kClips = {
    {"-c:v", "mjpeg", "-q:v", "3"}, {"-c:v", "cinepak"}, {"-c:v", "msvideo1"}, {"-c:v", "rawvideo", "-pix_fmt", "bgr24"}};
const QRect kClip(80, 60, 160, 120);  // centred

std::string Stored(const QRect& rect) {
  return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + "," +
         std::to_string(rect.left() + rect.width()) + "," + std::to_string(rect.top() + rect.height());
}

class HandOnProjectTest : public HandOnTest {
 protected:
  // The clips and the sound, made once for the test program (Cinepak
  // encoding is slow).
  static void SetUpTestSuite() {
    clips_ = std::make_unique<TempFolder>("handon-clips");
    for (std::size_t index = 0; index < kClips.size(); ++index) {
      std::vector<std::string> encode = {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=15",
                                         "-t", "10"};
      encode.insert(encode.end(), kClips[index].begin(), kClips[index].end());
      encode.push_back(clips_->File("clip" + std::to_string(index + 1) + ".avi"));
      RunTool(encode, LaunchOptions{}, Milliseconds(120000));
    }
    RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.2", clips_->File("pass.wav")},
            LaunchOptions{}, Milliseconds(60000));
  }
  static void TearDownTestSuite() { clips_.reset(); }

  void SetUp() override {
    HandOnTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(WriteProject());
    // Handed on into the root by the pack of the build.
    const fs::path pack = TempProject::BuildBinaryFolder() / "menurun-pack";
    const std::optional<std::string> packed =
        RunTool({pack.string(), project.folder().string(), InProject("").string()}, LaunchOptions{}, Milliseconds(120000));
    ASSERT_TRUE(packed) << pack << " could not pack the project";
    TakeExecuteBitsWhereAsked();
  }

  void WriteProject() {
    std::vector<SettingsSection> settings = {{"General", {{"Title", "Handed on"}}},
                                             {"PassOverSound", {{"1", "pass.wav"}}},
                                             {"AviAlignment", {{"1", "Center"}}},
                                             {"AviPlayBarOn", {{"1", "FALSE"}}}};
    for (std::size_t index = 0; index < kClips.size(); ++index) {
      const int menu = static_cast<int>(index) + 1;
      const std::string number = std::to_string(menu);
      ASSERT_TRUE(project.WritePicture("menu" + number + ".bmp", Normal(menu)));
      ASSERT_TRUE(project.WritePicture("menu" + number + "h.bmp", Lit(menu)));
      const std::string clip = "clip" + number + ".avi";
      ASSERT_TRUE(fs::is_regular_file(clips_->File(clip))) << "ffmpeg could not make " << clip;
      fs::copy_file(clips_->File(clip), project.Path(clip));
      settings.push_back({"AviFileName" + number, {{"1", clip}}});
      // Hotspot 1 runs the report, hotspot 2 leads on to the next menu.
      const std::string next = "_menu" + std::to_string(menu % static_cast<int>(kClips.size()) + 1);
      settings.push_back({"Rectangles" + number, {{"1", Stored(kRunHotspot)}, {"2", Stored(kGoToNext)}}});
      settings.push_back({"Executable" + number, {{"1", "report.sh"}, {"2", next}}});
      settings.push_back({"QuitAfterExecute" + number, {{"1", "FALSE"}, {"2", "FALSE"}}});
    }
    fs::copy_file(clips_->File("pass.wav"), project.Path("pass.wav"));
    // What a program started from the menu sees: its environment and the
    // libraries its shell was loaded with.
    ASSERT_TRUE(project.WriteScript("report.sh",
                                    "#!/bin/sh\n"
                                    "cd \"$(dirname \"$0\")\"\n"
                                    "{ env; cat /proc/$$/maps; } > report.part && mv report.part report.txt\n"));
    ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText(settings)));
  }

  // The clip of the menu on show covers its place, every other pixel is
  // the menu's picture, and the clip moves on.
  void ExpectMenuWithPlayingClip(int menu) {
    ASSERT_TRUE(WaitForScreen([&](const QImage&) {
      return ShowsAroundClip(Normal(menu)) && DifferencesFrom(Normal(menu), kClip) > kClip.width() * kClip.height() * 9 / 10;
    }, Milliseconds(30000))) << "menu " << menu << " with its clip is not on the screen";
    const QImage frame = screen.copy(kClip);
    ASSERT_TRUE(WaitForScreen([&](const QImage&) { return screen.copy(kClip) != frame; }))
        << "the clip of menu " << menu << " does not play";
  }

  static BmpSpec Normal(int menu) { return MenuPicture(menu, false, kWidth, kHeight); }
  static BmpSpec Lit(int menu) { return MenuPicture(menu, true, kWidth, kHeight); }

  int DifferencesFrom(const BmpSpec& picture, const QRect& area) const {
    return CountDifferentPixels(screen, {0, 0}, ColorsOf(picture), area);
  }
  // Every pixel of the window but the clip's shows `picture`.
  bool ShowsAroundClip(const BmpSpec& picture) const {
    int different = 0;
    for (const QRect& band : {QRect(0, 0, kWidth, kClip.top()), QRect(0, kClip.bottom() + 1, kWidth, kHeight),
                              QRect(0, kClip.top(), kClip.left(), kClip.height()),
                              QRect(kClip.right() + 1, kClip.top(), kWidth, kClip.height())}) {
      different += DifferencesFrom(picture, band.intersected(QRect(0, 0, kWidth, kHeight)));
    }
    return different == 0;
  }

  static inline std::unique_ptr<TempFolder> clips_;
};

TEST_F(HandOnProjectTest, PlayerShowsMenusLightsHotspotsPlaysEachKindOfClipAndStartsProgramsWithTheUsersEnvironment) {
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));
  ChildProcess player = StartInRoot(Starter("menurun"));
  ASSERT_TRUE(player.started());
  ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid(), Milliseconds(60000))) << "the player shows no active window";

  // Menu 1 at the top left, and the clip over its middle, playing.
  ASSERT_NO_FATAL_FAILURE(ExpectMenuWithPlayingClip(1));

  // The pointer lights the hotspot from the highlighted picture.
  ASSERT_TRUE(desktop->MoveMouse(kRunHotspot.center().x(), kRunHotspot.center().y()));
  ASSERT_TRUE(WaitForScreen([&](const QImage&) { return DifferencesFrom(Lit(1), kRunHotspot) == 0; }))
      << "the hotspot does not light";

  // The started program sees the user's environment and the root's own libraries.
  ASSERT_TRUE(desktop->Click());
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(InProject("report.txt")); })) << "the hotspot's script did not run";
  const std::string report = ReadFile(InProject("report.txt"));
  EXPECT_NE(report.find("DISPLAY=" + server->display()), std::string::npos) << report;
  EXPECT_EQ(BundleTraces(report), std::vector<std::string>{}) << report;

  // Go-to-menu hotspots show the other menus, each playing its clip.
  for (int menu = 2; menu <= static_cast<int>(kClips.size()); ++menu) {
    ASSERT_TRUE(desktop->MoveMouse(kGoToNext.center().x(), kGoToNext.center().y()));
    ASSERT_TRUE(desktop->Click());
    ASSERT_TRUE(desktop->MoveMouse(kWidth / 2, 5));  // on no hotspot
    ASSERT_NO_FATAL_FAILURE(ExpectMenuWithPlayingClip(menu));
  }
  EXPECT_TRUE(player.running());
}

// Started from another folder (a terminal elsewhere, a file manager that
// keeps its own folder), the starters run the program in the copy's own
// folder: the clip plays and the program hotspot finds its script.
TEST_F(HandOnProjectTest, TheStartersWorkFromAnotherFolder) {
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));
  ChildProcess player = StartInRoot(Starter("menurun", true), "/");
  ASSERT_TRUE(player.started());
  ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid(), Milliseconds(60000))) << "the player shows no active window";
  ASSERT_NO_FATAL_FAILURE(ExpectMenuWithPlayingClip(1));
  ASSERT_TRUE(desktop->MoveMouse(kRunHotspot.center().x(), kRunHotspot.center().y()));
  ASSERT_TRUE(WaitForScreen([&](const QImage&) { return DifferencesFrom(Lit(1), kRunHotspot) == 0; }));
  ASSERT_TRUE(desktop->Click());
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(InProject("report.txt")); }))
      << "the hotspot's script did not run from the copy's folder";
  player.Stop();

  // The checker, started elsewhere without a folder, checks the copy.
  ChildProcess checker = StartInRoot(Starter("menucheck", true) + " --quiet > \"$1/../checked.txt\" 2>&1", "/");
  ASSERT_TRUE(checker.started());
  EXPECT_EQ(checker.WaitForExit(Milliseconds(60000)), 0) << ReadFile(BesideProject("checked.txt"));
}

// The roots run no sound server, as a kiosk with plain ALSA does: the
// pass-over sound goes to ALSA's default device, here a file.
TEST_F(HandOnProjectTest, WithoutASoundServerTheSoundsGoToAlsa) {
  std::ofstream(BesideProject("asound.conf"))
      << "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" << InRootBesideProject("played.raw")
      << "\"\n  format \"raw\"\n}\n";
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));
  ChildProcess player =
      StartInRoot(Starter("menurun"), {}, {"ALSA_CONFIG_PATH=" + InRootBesideProject("asound.conf")});
  ASSERT_TRUE(player.started());
  ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid(), Milliseconds(60000))) << "the player shows no active window";
  ASSERT_TRUE(desktop->MoveMouse(kRunHotspot.center().x(), kRunHotspot.center().y()));
  ASSERT_TRUE(WaitForScreen([&](const QImage&) { return DifferencesFrom(Lit(1), kRunHotspot) == 0; }));
  EXPECT_TRUE(WaitUntil([&] {
    std::error_code error;
    return fs::file_size(BesideProject("played.raw"), error) > 1000 && !error;
  })) << "the pass-over sound did not reach ALSA";
  EXPECT_TRUE(player.running());
}

TEST_F(HandOnProjectTest, EditorShowsItsPictureAndAContextMenuWithLegibleText) {
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));
  ChildProcess editor = StartInRoot(Starter("spotedit"));
  ASSERT_TRUE(editor.started());
  const std::optional<WindowId> window = desktop->FindActiveWindowOf(editor.pid(), Milliseconds(60000));
  ASSERT_TRUE(window) << "the editor shows no window";
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowName(*window) == "Menurun Wizard"; }));
  const std::optional<QRect> geometry = desktop->WindowGeometry(*window);
  ASSERT_TRUE(geometry);

  ASSERT_TRUE(desktop->MoveMouse(geometry->center().x(), geometry->center().y()));
  ASSERT_TRUE(desktop->Click(3));
  std::optional<QRect> popup;
  ASSERT_TRUE(WaitUntil([&] {
    for (const WindowId& other : desktop->WindowsOf(editor.pid())) {
      if (other != *window) popup = desktop->WindowGeometry(other);
    }
    return popup.has_value();
  })) << "no context menu";

  // Legible: an optical reader finds the menu's commands in it. Without a
  // font Qt draws a box for every letter.
  std::string recognised;
  ASSERT_TRUE(WaitForScreen([&](const QImage&) {
    recognised = RecognisedText(screen.copy(*popup));
    return recognised.find("Configure Title Bar and Sounds") != std::string::npos &&
           recognised.find("Open Next bmp file in sequence") != std::string::npos;
  }, Milliseconds(120000))) << "the context menu shows no legible text; read as:\n" << recognised;

  // The dialogs in the copy's own dialog font: the video dialog's note
  // shows to its last words in the template's geometry.
  for (const char* key : {"Down", "Down", "Down", "Return"}) ASSERT_TRUE(desktop->Key(key));
  std::optional<QRect> dialog;
  ASSERT_TRUE(WaitUntil([&] {
    for (const WindowId& other : desktop->WindowsOf(editor.pid()))
      if (desktop->WindowName(other) == "Configure AVI Properties Dialog") dialog = desktop->WindowGeometry(other);
    return dialog.has_value();
  }, Milliseconds(30000))) << "the video dialog does not open";
  EXPECT_EQ(dialog->size(), QSize(405 * 3 / 2, 237 * 13 / 8)) << "the dialog is not of its template's size";
  ASSERT_TRUE(WaitForScreen([&](const QImage&) {
    recognised = RecognisedText(screen.copy(*dialog));
    return recognised.find("the second and so on.") != std::string::npos;
  }, Milliseconds(60000))) << "the note is cut off; read as:\n" << recognised;
  EXPECT_TRUE(editor.running());
}

}  // namespace
