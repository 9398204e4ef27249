// A hand-on copy in the places a stick or a receiver puts it: a folder
// whose name is bytes of another system's code page, holds ':' or ';' or
// ends in a newline, lies deeper than the system's longest path, or sits
// on a medium mounted noexec; and a receiver without a home folder. Each
// starts, or ends with one line that says what to do.
//
// Set by CTest besides the fixture's variables: MENURUN_BINARY_DIR, where
// bin/menurun-pack lies.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/handon/handon_fixture.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const QRect kClip(80, 60, 160, 120);  // centred

class HandOnPlacesTest : public HandOnTest {
 protected:
  static void SetUpTestSuite() {
    clips_ = std::make_unique<TempFolder>("handon-places");
    RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=15", "-t", "10", "-c:v",
             "mjpeg", "-q:v", "3", clips_->File("clip.avi")},
            LaunchOptions{}, Milliseconds(60000));
  }
  static void TearDownTestSuite() { clips_.reset(); }

  void SetUp() override {
    HandOnTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(project.WritePicture("menu1.bmp", Normal()));
    ASSERT_TRUE(project.WritePicture("menu1h.bmp", MenuPicture(1, true, kWidth, kHeight)));
    ASSERT_TRUE(fs::is_regular_file(clips_->File("clip.avi"))) << "ffmpeg could not make the clip";
    fs::copy_file(clips_->File("clip.avi"), project.Path("clip.avi"));
    ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText({{"General", {{"Title", "Handed on anywhere"}}},
                                                                {"AviFileName1", {{"1", "clip.avi"}}},
                                                                {"AviAlignment", {{"1", "Center"}}}})));
  }

  // Hands the project on into a folder of that name.
  void PackInto(const std::string& folderName) {
    UseFolderName(folderName);
    const fs::path pack = TempProject::BuildBinaryFolder() / "menurun-pack";
    ASSERT_TRUE(RunTool({pack.string(), project.folder().string(), InProject("").string()}, LaunchOptions{},
                        Milliseconds(120000)))
        << pack << " could not pack the project";
    TakeExecuteBitsWhereAsked();
  }

  // Menu 1 on the screen, its clip playing.
  void ExpectMenuWithPlayingClip(ChildProcess& player) {
    ASSERT_TRUE(player.started());
    ASSERT_TRUE(desktop->FindActiveWindowOf(player.pid(), Milliseconds(60000))) << "the player shows no active window";
    const PictureColors colors = ColorsOf(Normal());
    const auto around = [&] {
      return CountDifferentPixels(screen, {0, 0}, colors, QRect(0, 0, kWidth, kHeight)) -
             CountDifferentPixels(screen, {0, 0}, colors, kClip);
    };
    ASSERT_TRUE(WaitForScreen([&](const QImage&) {
      return around() == 0 && CountDifferentPixels(screen, {0, 0}, colors, kClip) > kClip.width() * kClip.height() / 2;
    }, Milliseconds(30000))) << "menu 1 with its clip is not on the screen";
    const QImage frame = screen.copy(kClip);
    ASSERT_TRUE(WaitForScreen([&](const QImage&) { return screen.copy(kClip) != frame; })) << "the clip does not play";
  }

  // What a starter that gives up writes, and how it ends.
  struct Refusal {
    std::optional<int> status;
    std::string output;
  };
  Refusal Refused(const std::string& command, RunOptions options) {
    options.outputFile = BesideProject("output.txt").string();
    ChildProcess starter = StartInRoot(command, options);
    Refusal refusal{starter.WaitForExit(Milliseconds(30000)), {}};
    refusal.output = ReadFile(options.outputFile);
    return refusal;
  }

  static BmpSpec Normal() { return MenuPicture(1, false, kWidth, kHeight); }

  static inline std::unique_ptr<TempFolder> clips_;
};

// A stick written on another system: the folder's name is Windows-1252
// bytes, which are no UTF-8. The receiver has no home folder either, and
// none is made.
TEST_F(HandOnPlacesTest, AFolderNamedInBytesThatAreNoUtf8StartsBothProgramsWithoutAHome) {
  ASSERT_NO_FATAL_FAILURE(PackInto("bytes-\xff\xfe-latin1-\xe9"));
  RunOptions homeless;
  // Beside the copy, so that whatever a failing run makes goes with the test.
  const std::string missing = InRootBesideProject("missing");
  homeless.home = missing + "/home";
  ChildProcess player = StartInRoot(Starter("menurun"), homeless);
  ASSERT_NO_FATAL_FAILURE(ExpectMenuWithPlayingClip(player));
  player.Stop();

  ChildProcess editor = StartInRoot(Starter("spotedit"), homeless);
  ASSERT_TRUE(editor.started());
  const std::optional<WindowId> window = desktop->FindActiveWindowOf(editor.pid(), Milliseconds(60000));
  ASSERT_TRUE(window) << "the editor shows no window";
  EXPECT_TRUE(WaitUntil([&] { return desktop->WindowName(*window) == "Menurun Wizard"; }));
  editor.Stop();
  EXPECT_FALSE(fs::exists(InRoot(missing))) << "a cache folder was made where no home is";
}

// The loader's library path is split at ':' and ';'; the runtime is handed
// to it otherwise, so such a folder works as any other.
TEST_F(HandOnPlacesTest, AFolderWhosePathHoldsAColonAndASemicolonStarts) {
  ASSERT_NO_FATAL_FAILURE(PackInto("menu: the; best"));
  ChildProcess player = StartInRoot(Starter("menurun"));
  ASSERT_NO_FATAL_FAILURE(ExpectMenuWithPlayingClip(player));
}

TEST_F(HandOnPlacesTest, AFolderWhoseNameEndsInANewlineStarts) {
  ASSERT_NO_FATAL_FAILURE(PackInto("menu\n"));
  ChildProcess player = StartInRoot(Starter("menurun"));
  ASSERT_NO_FATAL_FAILURE(ExpectMenuWithPlayingClip(player));
}

// Deeper than the longest path the system takes (4096 bytes): started from
// inside the folder, as a shell reaches it step by step.
TEST_F(HandOnPlacesTest, AFolderDeeperThanTheLongestPathStartsFromInside) {
  ASSERT_NO_FATAL_FAILURE(PackInto("menu"));
  const std::string step(200, 'd');
  // The tree is too deep for the fixture's own removal.
  struct DeepTree {
    fs::path top;
    ~DeepTree() { RunTool({"rm", "-rf", top.string()}, LaunchOptions{}, Milliseconds(60000)); }
  } const tree{BesideProject(step)};
  const std::string steps = "for step in $(seq 22); do mkdir -p " + step + " && cd -P " + step + "; done";
  ASSERT_TRUE(RunTool({"sh", "-c", "cd \"$1\" && " + steps + " && mv \"$2\" .", "sh", BesideProject("").string(),
                       InProject("").string()},
                      LaunchOptions{}))
      << "the deep folder could not be made";
  RunOptions deep;
  deep.enter = "cd \"$(dirname \"$1\")\" && " + steps + " && cd -P menu";
  ChildProcess player = StartInRoot(Starter("menurun"), deep);
  ASSERT_NO_FATAL_FAILURE(ExpectMenuWithPlayingClip(player));
}

// Some desktops mount sticks noexec: nothing of the medium can run, through
// any loader. Each starter says so in one line and what to do.
TEST_F(HandOnPlacesTest, AMediumMountedNoexecIsToldInOneLine) {
  ASSERT_NO_FATAL_FAILURE(PackInto("menu"));
  RunOptions noexec;
  noexec.mountOptions = "noexec";
  struct Start {
    const char* command;
    const char* program;
  };
  for (const Start& start : {Start{"sh menurun", "menurun"}, Start{"sh autorun.sh", "menurun"},
                             Start{"sh spotedit", "spotedit"}, Start{"sh menucheck .", "menucheck"}}) {
    SCOPED_TRACE(start.command);
    const Refusal refusal = Refused(start.command, noexec);
    EXPECT_EQ(refusal.status, 1);
    EXPECT_EQ(refusal.output, std::string(start.program) + ": programs cannot run from the medium that holds " +
                                  CopyInRoot() + ": copy the folder to a disk and start it there\n");
  }
}

}  // namespace
