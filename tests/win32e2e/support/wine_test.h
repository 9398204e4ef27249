#pragma once
// The base of the end-to-end tests of the Windows programs: the private X
// server and project folder of every end-to-end test, and a Wine prefix of
// the test's own (a copy of the one scripts/wine-prefix keeps), in which
// the cross-built programs (MENURUN_WINDOWS_BIN) run as a user would start
// them. Windows without a window manager are Wine's own drawing: a frame,
// a caption, then the client area.
#include <QPoint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/support/e2e_test.h"
#include "tests/support/temp_folder.h"

struct ProgramRun {
  int exitStatus = 0;
  std::string output;  // standard output and error, as the program wrote them
};

class WineTest : public EndToEndTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The screen's resolution, set before the first program starts (96 is
  // the classic 100 %).
  bool SetDotsPerInch(int dotsPerInch);
  // Sends what the programs play to `file`, as raw samples through an ALSA
  // file sink, instead of to no sound at all (the prefix's default); set
  // before the first program starts.
  bool RecordSoundInto(const std::filesystem::path& file);
  // Copies menurun.exe or spotedit.exe (or a file beside them) into the
  // project folder.
  bool CopyWindowsProgram(const std::string& name) const;
  // Copies a program of the Windows build's tests folder (tests/win32e2e/win32).
  bool CopyWindowsProbe(const std::string& name) const;
  // Starts a program of the project folder there, under Wine.
  ChildProcess StartWindows(const std::string& program, const std::vector<std::string>& arguments = {}) const;
  // Runs a program of the project folder to its end; nothing when it did
  // not end within a minute.
  std::optional<ProgramRun> RunWindows(const std::string& program, const std::vector<std::string>& arguments) const;
  // The name of the pointer's shape as the X server has it now; Wine gives
  // the system's pointers the X cursor theme's names ("left_ptr" for the
  // arrow, "hand2" for the hand). Nothing when it has no name.
  std::optional<std::string> CursorName() const;
  // The client area's top left on the screen, for a window whose client
  // area is clientWidth x clientHeight screen pixels.
  std::optional<QPoint> ClientOrigin(const WindowId& window, int clientWidth, int clientHeight) const;
  // The same for the window `program` shows, once it is there and that
  // large; nothing when it is not within a minute.
  std::optional<QPoint> ShownClientOrigin(const ChildProcess& program, int clientWidth, int clientHeight) const;

 private:
  LaunchOptions WineOptions() const;
  // The exit status of a Wine call, its output in outputFile (or gone).
  std::optional<int> RunWine(const std::vector<std::string>& arguments, const std::string& outputFile = {}) const;

  TempFolder prefix_{"menurun-wine"};
  // The home folder whose .asoundrc names the sound file, when recording.
  std::optional<std::filesystem::path> soundHome_;
};
