// A hand-on copy made by the build's menurun-pack with the Windows
// programs, played under Wine from its own folder as a Windows receiver
// plays it: menurun.exe shows menu 1, a click starts a program of the copy
// with its parameters in the copy's folder, another opens a text document
// with the program Windows associates with it, and the pointer entering a
// hotspot plays the pass-over sound. The copy holds the autorun.inf
// Windows reads from a disc.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/wave_writer.h"
#include "tests/win32e2e/support/wine_test.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const QRect kStartProgram(20, 30, 100, 60);
const QRect kOpenDocument(180, 30, 100, 60);

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The name Wine gives a folder of the Linux file system.
std::string WindowsName(const fs::path& folder) {
  std::string name = "Z:" + folder.string();
  for (char& c : name)
    if (c == '/') c = '\\';
  return name;
}

class WindowsBundleTest : public WineTest {
 protected:
  void SetUp() override {
    WineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const fs::path recorder = fs::path(std::getenv("MENURUN_WINDOWS_BIN")).parent_path() / "tests" /
                              "argument_recorder.exe";
    ASSERT_TRUE(fs::exists(recorder)) << "the Windows build made no argument_recorder.exe";
    // The author's project, handed on into the test's project folder.
    const fs::path source = author_.path();
    ASSERT_TRUE(WriteFileBytes((source / "menu1.bmp").string(), MakeBmp(normal_)));
    ASSERT_TRUE(WriteFileBytes((source / "menu1h.bmp").string(), MakeBmp(MenuPicture(1, true, kWidth, kHeight, 24))));
    fs::copy_file(recorder, source / "argument_recorder.exe");
    std::ofstream(source / "notes.txt") << "Read me.\r\n";
    WriteWave(source / "over.wav", 1);
    std::ofstream(source / "menurun.ini", std::ios::binary)
        << SettingsText({{"General", {{"Title", "Hand-on Menu"}}},
                         {"PassOverSound", {{"1", "over.wav"}}},
                         {"Rectangles1", {{"1", "20,30,120,90"}, {"2", "180,30,280,90"}}},
                         {"Executable1", {{"1", "argument_recorder.exe plain \"two words\""}, {"2", "notes.txt"}}},
                         {"QuitAfterExecute1", {{"1", "FALSE"}, {"2", "FALSE"}}}});
    ASSERT_TRUE(fs::is_empty(project.folder()));
    const std::optional<std::string> packed =
        RunTool({(TempProject::BuildBinaryFolder() / "menurun-pack").string(), "--windows",
                 std::getenv("MENURUN_WINDOWS_BIN"), source.string(), project.folder().string()},
                LaunchOptions{}, Milliseconds(120000));
    ASSERT_TRUE(packed) << "menurun-pack made no copy";
  }

  // Starts the copy's player and waits for menu 1 in its client area.
  void StartPlayer() {
    ASSERT_TRUE(desktop->MoveMouse(1023, 767));
    player_ = StartWindows("menurun.exe");
    ASSERT_TRUE(player_.started());
    origin_ = ShownClientOrigin(player_, kWidth, kHeight);
    ASSERT_TRUE(origin_) << "the player shows no window the size of its picture";
    const QRect picture(0, 0, kWidth, kHeight);
    ASSERT_TRUE(WaitForScreen([&](const QImage& shot) {
      return CountDifferentPixels(shot, *origin_, ColorsOf(normal_), picture) == 0;
    })) << CountDifferentPixels(screen, *origin_, ColorsOf(normal_), picture) << " pixels differ from menu1.bmp";
  }

  // Two moves into the hotspot (the first may come before the window
  // tracks the pointer), then a click.
  bool ClickInside(const QRect& hotspot) const {
    const QPoint inside = *origin_ + hotspot.center();
    return desktop->MoveMouse(inside.x(), inside.y()) && desktop->MoveMouse(inside.x() + 1, inside.y() + 1) &&
           desktop->Click();
  }

  TempFolder author_{"menurun-author"};
  const BmpSpec normal_ = MenuPicture(1, false, kWidth, kHeight, 24);
  ChildProcess player_;
  std::optional<QPoint> origin_;
};

TEST_F(WindowsBundleTest, TheCopyHoldsTheWindowsProgramsAndAnAutorunInf) {
  for (const char* file : {"menurun.exe", "spotedit.exe", "menucheck.exe", "spotedit.bmp", "menurun", "autorun.sh"})
    EXPECT_TRUE(fs::is_regular_file(project.folder() / file)) << file;
  EXPECT_EQ(FileText(project.folder() / "autorun.inf"),
            "[autorun]\r\nopen=menurun.exe\r\nicon=menurun.exe\r\nlabel=Hand-on Menu\r\n");
  EXPECT_NE(FileText(project.folder() / "menurun-bundle.txt").find("double-click menurun.exe"), std::string::npos);
}

TEST_F(WindowsBundleTest, AClickStartsTheCopysProgramInItsFolderWithItsParameters) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer());
  ASSERT_TRUE(ClickInside(kStartProgram));
  ASSERT_TRUE(WaitUntil([&] { return project.Exists("arguments.txt"); }, Milliseconds(30000)))
      << "the program did not run";
  EXPECT_EQ(project.ReadText("arguments.txt"), WindowsName(project.folder()) + "\nplain\ntwo words\n");
  EXPECT_TRUE(player_.running());
}

TEST_F(WindowsBundleTest, AClickOpensTheTextDocumentWithItsAssociatedProgram) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer());
  ASSERT_TRUE(ClickInside(kOpenDocument));
  EXPECT_TRUE(desktop->FindWindowNamed("notes", Milliseconds(30000)))
      << "no window shows notes.txt";
  EXPECT_TRUE(player_.running());
}

TEST_F(WindowsBundleTest, EnteringAHotspotPlaysThePassOverSound) {
  const fs::path sound = author_.path() / "played.raw";
  ASSERT_TRUE(RecordSoundInto(sound));
  ASSERT_NO_FATAL_FAILURE(StartPlayer());
  EXPECT_EQ(FileText(sound), "") << "a sound played before the pointer entered a hotspot";
  const QPoint inside = *origin_ + kOpenDocument.center();
  ASSERT_TRUE(desktop->MoveMouse(inside.x(), inside.y()));
  ASSERT_TRUE(desktop->MoveMouse(inside.x() + 1, inside.y() + 1));
  // A tone, not silence: the samples are not all alike.
  EXPECT_TRUE(WaitUntil([&] {
    const std::string samples = FileText(sound);
    return samples.find_first_not_of(samples.empty() ? '\0' : samples.front()) != std::string::npos;
  }, Milliseconds(30000))) << FileText(sound).size() << " bytes of sound played";
}

}  // namespace
