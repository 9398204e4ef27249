// The player maps GStreamer only once a clip or a sound needs it, and where
// GStreamer's libraries cannot be used it shows its menus all the same,
// without the clip and the sounds, and says nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/case_name.h"
#include "tests/support/wave_writer.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const QRect kHotspot(20, 180, 100, 40);  // clear of the centred clip
const QRect kClip(80, 60, 160, 120);

// Whether the running process has GStreamer's core library mapped.
bool MapsGstreamer(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  return text.find("/libgstreamer-1.0.so") != std::string::npos;
}

struct MediaCase {
  const char* name;
  bool clip;
  bool passOverSound;
};

void PrintTo(const MediaCase& test, std::ostream* out) { *out << test.name; }

class PlayerMediaLibrariesTest : public EndToEndTest {
 protected:
  // Menu 1 with one hotspot, and the clip and the pass-over sound asked for.
  void WriteProject(const MediaCase& media) {
    ASSERT_TRUE(project.CopyFromBuild("menurun"));
    ASSERT_TRUE(project.WritePicture("menu1.bmp", MenuPicture(1, false, kWidth, kHeight)));
    ASSERT_TRUE(project.WritePicture("menu1h.bmp", MenuPicture(1, true, kWidth, kHeight)));
    std::vector<SettingsSection> settings = {{"General", {{"Title", "Libraries"}}},
                                     {"Rectangles1", {{"1", "20,180,120,220"}}},
                                     {"Executable1", {{"1", ""}}},
                                     {"QuitAfterExecute1", {{"1", "TRUE"}}}};
    if (media.clip) {
      ASSERT_TRUE(RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=15", "-t",
                           "8", "-c:v", "mjpeg", "-q:v", "3", project.Path("clip.avi")},
                          OnDisplay(server->display()), Milliseconds(30000)))
          << "ffmpeg could not make the clip";
      settings.push_back({"AviFileName1", {{"1", "clip.avi"}}});
      settings.push_back({"AviAlignment", {{"1", "Center"}}});
      settings.push_back({"AviPlayBarOn", {{"1", "FALSE"}}});
    }
    if (media.passOverSound) {
      WriteWave(project.folder() / "over.wav", 1);
      settings.push_back({"PassOverSound", {{"1", "over.wav"}}});
    }
    ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText(settings)));
    ASSERT_TRUE(desktop->MoveMouse(1023, 767));
  }

  ChildProcess StartPlayer(std::vector<std::string> environment = {}) const {
    LaunchOptions options = OnDisplay(server->display(), project.folder().string());
    options.environment = std::move(environment);
    options.outputFile = project.Path("menurun.out");
    return ChildProcess({project.Path("menurun")}, options);
  }

  int DifferencesFromMenu(const QRect& area) const {
    return CountDifferentPixels(screen, {0, 0}, ColorsOf(MenuPicture(1, false, kWidth, kHeight)), area);
  }

  // Moves onto the hotspot and waits until it is lit: the player has then
  // handled its first paint and what comes after it (the clip made ready,
  // the pass-over sound asked for).
  void LightTheHotspot() {
    ASSERT_TRUE(desktop->MoveMouse(kHotspot.center().x(), kHotspot.center().y()));
    const PictureColors lit = ColorsOf(MenuPicture(1, true, kWidth, kHeight));
    ASSERT_TRUE(WaitForScreen(
        [&](const QImage& shot) { return CountDifferentPixels(shot, {0, 0}, lit, kHotspot) == 0; }))
        << "the hotspot does not light";
  }
};

class PlayerMediaLoadTest : public PlayerMediaLibrariesTest, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(PlayerMediaLoadTest, GstreamerIsMappedOnlyForAClipOrASound) {
  const MediaCase& media = GetParam();
  WriteProject(media);
  ChildProcess player = StartPlayer();
  ASSERT_TRUE(player.started());
  ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid())) << "the player shows no active window";
  if (media.clip) {
    ASSERT_TRUE(WaitForScreen(
        [&](const QImage&) { return DifferencesFromMenu(kClip) > kClip.width() * kClip.height() / 2; }))
        << "the clip does not show";
  }
  LightTheHotspot();
  if (media.clip || media.passOverSound) {
    EXPECT_TRUE(WaitUntil([&] { return MapsGstreamer(player.pid()); })) << "GStreamer is not mapped";
  } else {
    EXPECT_FALSE(MapsGstreamer(player.pid())) << "GStreamer is mapped without a clip or a sound";
  }
  EXPECT_TRUE(player.running());
}

INSTANTIATE_TEST_SUITE_P(Projects, PlayerMediaLoadTest,
                         ::testing::Values(MediaCase{"PicturesOnly", false, false}, MediaCase{"Clip", true, false},
                                           MediaCase{"PassOverSound", false, true}),
                         CaseName());

// A folder first on the library path whose libgstreamer-1.0.so.0 has none
// of GStreamer's functions: its video library, which needs them, cannot be
// opened beside it, and Qt's media backend cannot load.
TEST_F(PlayerMediaLibrariesTest, WithoutUsableGstreamerTheMenuPlaysWithoutClipOrSoundAndSaysNothing) {
  WriteProject({"ClipAndSound", true, true});
  const std::filesystem::path unusable = TempProject::BuildBinaryFolder().parent_path() / "tests/unusable-gstreamer";
  ASSERT_TRUE(std::filesystem::is_regular_file(unusable / "libgstreamer-1.0.so.0")) << unusable;
  ChildProcess player = StartPlayer({"LD_LIBRARY_PATH=" + unusable.string()});
  ASSERT_TRUE(player.started());
  ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid())) << "the player shows no active window";
  LightTheHotspot();
  // The clip's place shows the menu: its view stays empty.
  EXPECT_EQ(DifferencesFromMenu(kClip), 0);
  ASSERT_TRUE(desktop->Click());
  EXPECT_EQ(player.WaitForExit(Milliseconds(10000)), 0);
  EXPECT_EQ(project.ReadText("menurun.out"), "");
}

}  // namespace
