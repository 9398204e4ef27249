// Where the programs open their windows: on X even in a Wayland session
// (placing a window needs X), and without an X server they end with one
// line naming what is missing, not with an abort.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/test_pictures.h"

namespace {

// Where the programs under test write their standard output and error.
const char* const kOutputName = "output.txt";

class WindowingPlatformTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* program : {"menurun", "spotedit", "spotedit.bmp"}) ASSERT_TRUE(project.CopyFromBuild(program));
    ASSERT_TRUE(project.WritePicture("menu1.bmp", MenuPicture(1, false, 200, 150, 8)));
  }

  ChildProcess StartWith(const std::string& program, std::vector<std::string> environment) const {
    LaunchOptions options = OnDisplay(server->display(), project.folder().string());
    options.environment = std::move(environment);
    options.outputFile = Output();
    return ChildProcess({project.Path(program)}, options);
  }

  std::string Output() const { return project.Path(kOutputName); }
};

TEST_F(WindowingPlatformTest, InAWaylandSessionTheProgramsStillShowOnX) {
  // No Wayland compositor answers here; what counts is that nothing but X is tried.
  const std::vector<std::vector<std::string>> sessions = {
      {"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM"},
      {"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM=wayland;xcb"},
      // Asked for a platform that is not installed.
      {"WAYLAND_DISPLAY=wayland-0", "QT_QPA_PLATFORM=no-such-platform"},
  };
  for (const std::vector<std::string>& session : sessions) {
    for (const char* program : {"menurun", "spotedit"}) {
      ChildProcess child = StartWith(program, session);
      ASSERT_TRUE(child.started());
      EXPECT_TRUE(desktop->FindWindowOf(child.pid())) << program << " shows no window on X with " << session.back();
      EXPECT_TRUE(child.running()) << program;
    }
  }
}

TEST_F(WindowingPlatformTest, WithoutAnXServerTheProgramsEndWithOneLine) {
  const std::string unused = ":4999";  // far above the displays the tests' servers take
  struct Case {
    std::vector<std::string> environment;
    std::string named;  // what the line must name
  };
  const std::vector<Case> cases = {
      {{"DISPLAY"}, "DISPLAY is not set"},
      {{"DISPLAY="}, "DISPLAY is not set"},
      {{"DISPLAY=" + unused}, "\"" + unused + "\""},
      // An explicit request for X is no way around it.
      {{"DISPLAY", "QT_QPA_PLATFORM=xcb"}, "DISPLAY is not set"},
  };
  for (const Case& test : cases) {
    for (const std::string program : {"menurun", "spotedit"}) {
      ChildProcess child = StartWith(program, test.environment);
      ASSERT_TRUE(child.started());
      EXPECT_EQ(child.WaitForExit(Milliseconds(10000)), 1) << program << " " << test.named;
      const std::string output = project.ReadText(kOutputName);
      EXPECT_TRUE(output.starts_with(program + ": no X server: ")) << output;
      EXPECT_NE(output.find(test.named), std::string::npos) << output;
      EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
      EXPECT_TRUE(output.ends_with("\n")) << output;
    }
  }
}

}  // namespace
