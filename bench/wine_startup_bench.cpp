// Whole-process start-up of the Windows player under Wine: the time from
// the exec of `wine` to menu 1's pixels on the screen of an X server of the
// benchmark's own, against a minimal Win32 program that shows the same BMP
// (bench/win32/minimal_win32_viewer.cpp). Both run in one copy of the Wine
// prefix of the tests, whose server and desktop are started once
// beforehand and kept running, so that each run measures the program's
// start and not theirs; fresh processes in interleaved rounds, medians of
// the rounds.
//
//   wine_startup_bench [--rounds=N] [--windows-build=DIR] [--baseline=FILE]
//                                            (other options are ignored)
//
// DIR is the Windows build (make windows; default: build-windows of the
// source tree) with bin/menurun.exe and bench/minimal_win32_viewer.exe.
// FILE is another menurun.exe (an earlier build's, say), which then takes
// its turn in the same rounds, for a figure of a change.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_project.h"
#include "bench/startup_screen.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kMenuWidth = 640;
constexpr int kMenuHeight = 480;
// Wine draws a window's frame and caption itself: the client area lies
// within this many pixels of the screen's top left.
constexpr int kFrameReach = 64;

// The Wine prefix the Windows tests run in, made once per machine.
fs::path CachedPrefix() {
  const std::string command = std::string("'") + MENURUN_SOURCE_DIR + "/scripts/wine-prefix' 2>/dev/null";
  std::FILE* script = popen(command.c_str(), "r");
  if (!script) return {};
  std::string path;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, script)) path += buffer;
  if (pclose(script) != 0) return {};
  while (!path.empty() && path.back() == '\n') path.pop_back();
  return path;
}

// Runs a Wine tool to its end; whether it ended well.
bool RunWine(const XServer& x, const std::vector<std::string>& argv, const Environment& wine) {
  return WaitForChild(Spawn(argv, {}, x.display(), wine), 120) == 0;
}

// The prefix's server and desktop for the whole run. The server is
// persistent (-p); the first program starts the prefix's services and its
// desktop on this X server. Wine closes a desktop a second after the last
// program on it ends, and the next program would wait while it starts
// again (explorer.exe, its X connection, its DLLs), as a user's session
// never does: a command interpreter reading from a pipe that stays open
// keeps it.
class WineSession {
 public:
  WineSession(const XServer& x, const Environment& wine) : x_(x), wine_(wine) {
    if (!RunWine(x_, {"wineserver", "-p"}, wine_) || !RunWine(x_, {"wine", "cmd", "/c", "exit"}, wine_)) return;
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0) return;
    keeper_ = Spawn({"wine", "cmd"}, {}, x_.display(), wine_, input[0]);
    close(input[0]);
    keeperInput_ = input[1];
  }
  ~WineSession() {
    if (keeperInput_ >= 0) {
      close(keeperInput_);
      EndChild(keeper_);
    }
    RunWine(x_, {"wineserver", "-k"}, wine_);
  }
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  bool ready() const { return keeperInput_ >= 0; }

 private:
  const XServer& x_;
  Environment wine_;
  Child keeper_;
  int keeperInput_ = -1;
};

// Starts the subject once, untimed, and finds where its picture lies: the
// frame Wine draws puts the client area off the screen's corner. The run
// also brings the program's files into the page cache, as for every round.
bool FindPicture(XServer& x, Subject& subject, ExpectedScreen& expected) {
  const Child child = Spawn(subject.argv, subject.folder, x.display(), subject.environment);
  bool found = false;
  const StartupClock::time_point limit = child.started + std::chrono::seconds(30);
  while (!found && StartupClock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    found = FindOnScreen(x, expected, kFrameReach);
  }
  EndChild(child);
  subject.expected = &expected;
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7;
  fs::path windowsBuild = fs::path(MENURUN_SOURCE_DIR) / "build-windows";
  fs::path baseline;
  for (int index = 1; index < argc; ++index) {
    if (std::strncmp(argv[index], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[index] + 9));
    if (std::strncmp(argv[index], "--windows-build=", 16) == 0) windowsBuild = argv[index] + 16;
    if (std::strncmp(argv[index], "--baseline=", 11) == 0) baseline = fs::absolute(argv[index] + 11);
  }
  const fs::path player = windowsBuild / "bin" / "menurun.exe";
  const fs::path viewer = windowsBuild / "bench" / "minimal_win32_viewer.exe";
  if (!fs::exists(player) || !fs::exists(viewer)) {
    std::printf("wine_startup_bench: no %s and %s (make bench-windows)\n", player.c_str(), viewer.c_str());
    return 0;
  }
  if (!baseline.empty() && !fs::exists(baseline)) {
    std::printf("wine_startup_bench: no baseline %s\n", baseline.c_str());
    return 1;
  }
  if (!HaveProgram("wine") || !HaveProgram("wineserver") || !HaveProgram("Xvfb")) {
    std::printf("wine_startup_bench: Wine or Xvfb is not installed (scripts/install-deps windows)\n");
    return 0;
  }
  const fs::path cached = CachedPrefix();
  TemporaryFolder folder;
  if (cached.empty() || folder.path().empty()) {
    std::printf("wine_startup_bench: no Wine prefix (scripts/wine-prefix) or no temporary folder\n");
    return 1;
  }
  // A copy of its own, so that what the programs write stays out of the
  // tests' prefix and no test's program shares this server.
  const fs::path prefix = fs::path(folder.path()) / "prefix";
  std::error_code error;
  fs::copy(cached, prefix, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
  if (error) {
    std::printf("wine_startup_bench: copying the Wine prefix: %s\n", error.message().c_str());
    return 1;
  }
  XServer x(kScreenWidth, kScreenHeight);
  if (!x.ready()) {
    std::printf("wine_startup_bench: no X server\n");
    return 1;
  }
  const Environment wine = {{"WINEPREFIX", prefix.string()}, {"WINEDEBUG", "-all"}};
  const WineSession session(x, wine);
  if (!session.ready()) {
    std::printf("wine_startup_bench: Wine does not start in the prefix\n");
    return 1;
  }

  const fs::path project = fs::path(folder.path()) / "one";
  MakeProject(project, 1, kMenuWidth, kMenuHeight, "", player);
  fs::copy_file(viewer, project / viewer.filename());
  ExpectedScreen playerScreen = PictureRows(kMenuWidth, kMenuHeight);
  ExpectedScreen viewerScreen = playerScreen;
  std::vector<Subject> subjects = {
      {"menurun.exe, one 640x480 menu", {"wine", "menurun.exe"}, project, &playerScreen, {}, {}, true, wine},
      {"minimal Win32 program, the same picture",
       {"wine", viewer.filename().string(), "menu1.bmp"},
       project,
       &viewerScreen,
       {},
       {},
       true,
       wine},
  };
  ExpectedScreen baselineScreen = playerScreen;
  if (!baseline.empty()) {
    fs::copy_file(baseline, project / "baseline.exe");
    subjects.push_back(
        {"the baseline menurun.exe, the same menu", {"wine", "baseline.exe"}, project, &baselineScreen, {}, {}, true, wine});
  }
  bool found = FindPicture(x, subjects[0], playerScreen);
  found = FindPicture(x, subjects[1], viewerScreen) && found;
  if (!baseline.empty()) found = FindPicture(x, subjects[2], baselineScreen) && found;
  std::printf("== exec of wine to the picture on screen, medians of %d interleaved rounds\n", rounds);
  if (found) {
    std::printf("client areas at %d,%d (menurun.exe) and %d,%d (minimal Win32 program)\n", playerScreen.x,
                playerScreen.y, viewerScreen.x, viewerScreen.y);
    Measure(x, subjects, rounds);
  } else {
    std::printf("a program's picture never showed whole\n");
  }
  PrintRatio("start-up under Wine, one 640x480 menu, vs a minimal Win32 program", Median(subjects[0].times),
             Median(subjects[1].times), 1.15, "ms");
  if (!baseline.empty())
    PrintFigure("start-up under Wine, menurun.exe vs the baseline", Median(subjects[0].times), Median(subjects[2].times));
  std::printf("peak memory: menurun.exe %.1f MB, minimal Win32 program %.1f MB\n", Median(subjects[0].peaks),
              Median(subjects[1].peaks));
  std::fflush(stdout);
  return 0;
}
