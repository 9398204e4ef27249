// The player's start-up over what POSIX has besides regular files: FIFOs
// and devices under the pictures' and the settings file's names, a debug
// log that is a link, a FIFO or a device, and a backslash in a folder's
// name.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/behaviour/player_test_fixture.h"
#include "tests/support/posix/deadline_child.h"

namespace {

using namespace player_test;

using PlayerStartupTest = PlayerTest;

// A folder name legal on Linux: the backslash is part of it, not a separator.
TEST_F(PlayerStartupTest, AProgramFolderWithABackslashInItsNameHoldsTheProject) {
  programDir = root / "Men\\u on a stick";
  fs::create_directories(programDir);
  recorder.modulePath = (programDir / "menurun").string();
  WriteMenus(2, 300, 100);
  WriteSettings("[General]\r\nTitle=Welcome\r\n");
  PlayerDialog& player = Start();
  EXPECT_EQ(host().caption(), "Welcome");
  EXPECT_EQ(player.images.imageWidth(), 300);
  EXPECT_EQ(player.images.imageHeight(), 100);
  EXPECT_EQ(settings->path(), (programDir / "menurun.ini").string());
}

TEST_F(PlayerStartupTest, FifosNamedAsMenuOnesPicturesCountAsMissingWithoutAWait) {
  WriteMenus(2);
  for (const char* name : {"menu1.bmp", "menu1h.bmp"}) {
    fs::remove(programDir / name);
    ASSERT_EQ(mkfifo((programDir / name).c_str(), 0600), 0) << name;
  }
  // In a child with a deadline, so that a start-up stuck on a FIFO fails
  // the test instead of hanging it.
  const std::optional<int> result = RunInChildWithDeadline([this] {
    PlayerDialog& player = Start();
    for (int slot : {NormalSlot(1), NormalSlot(2), HighlightSlot(1), HighlightSlot(2)})
      if (player.images.image(slot) != nullptr) return 1;
    return recorder.CallsStartingWith("MoveWindow") == std::vector<std::string>{"MoveWindow 0 0 646 505"} ? 0 : 2;
  });
  EXPECT_EQ(result, 0) << "no value: the start-up waited on a FIFO; 1: a slot took a picture; 2: another window size";
}

// A FIFO would block the open for ever and /dev/zero never end: both read
// as a missing file, at once. Each start runs in a child with a deadline.
TEST_F(PlayerStartupTest, ASettingsFileOfAnotherKindReadsAsMissingAtOnce) {
  WriteMenus(2);
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"link to an endless device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    fs::remove(programDir / "menurun.ini");
    test.make(programDir / "menurun.ini");
    const std::optional<int> result = RunInChildWithDeadline([this] {
      const PlayerProject& project = Start().project;
      const bool defaults = project.windowTitle.empty() && project.videoAlignment == 3 &&
                            project.videoStopStyle == 2 && !project.debugLogging;
      return defaults && recorder.CallsStartingWith("SetTimer") == std::vector<std::string>{"SetTimer 1 100"} ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "the start blocked, crashed or read settings";
  }
}

// A shipped autodbg.txt that is a link, a FIFO or a device counts as a log
// that cannot be created; what a link points at stays as it was.
TEST_F(PlayerStartupTest, ALogThatIsNoRegularFileEndsThePlayerWithStatusOne) {
  WriteMenus(1);
  WriteSettings("[Debug]\r\nLogging=TRUE\r\n");
  const fs::path target = programDir / "users_notes.txt";
  const std::string notes = "notes of the user's own\n";
  std::ofstream(target, std::ios::binary) << notes;
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"link to a file", [&](const fs::path& log) { fs::create_symlink(target, log); }},
      {"link to nowhere", [&](const fs::path& log) { fs::create_symlink(programDir / "absent.txt", log); }},
      {"fifo", [](const fs::path& log) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }},
      {"link to a device", [](const fs::path& log) { fs::create_symlink("/dev/null", log); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    fs::remove(workDir / "autodbg.txt");
    test.make(workDir / "autodbg.txt");
    EXPECT_EXIT(Start(), testing::ExitedWithCode(1), "");
    std::ifstream file(target, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()), notes);
    EXPECT_FALSE(fs::exists(programDir / "absent.txt"));
  }
}

}  // namespace
