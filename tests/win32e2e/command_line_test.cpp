// The Windows programs answer --help and --version on their standard
// output as the Linux programs do, and end without a window; a misuse of
// the command line ends with status 2.
#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/win32e2e/support/wine_test.h"

namespace {

struct CommandLineCase {
  const char* name;
  const char* program;
  std::vector<std::string> arguments;
  int exitStatus;
  const char* outputStart;
};

void PrintTo(const CommandLineCase& test, std::ostream* out) { *out << test.name; }

class WindowsCommandLineTest : public WineTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(WindowsCommandLineTest, AnswersWithoutAWindow) {
  const CommandLineCase& test = GetParam();
  ASSERT_TRUE(CopyWindowsProgram(test.program));
  const std::optional<ProgramRun> run = RunWindows(test.program, test.arguments);
  ASSERT_TRUE(run) << "the program did not end";
  EXPECT_EQ(run->exitStatus, test.exitStatus) << run->output;
  EXPECT_EQ(run->output.rfind(test.outputStart, 0), 0u) << run->output;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WindowsCommandLineTest,
    ::testing::Values(CommandLineCase{"PlayerVersion", "menurun.exe", {"--version"}, 0, "menurun 1."},
                      CommandLineCase{"PlayerHelp", "menurun.exe", {"--help"}, 0, "Usage: menurun"},
                      CommandLineCase{"EditorVersion", "spotedit.exe", {"--version"}, 0, "spotedit 1."},
                      CommandLineCase{"PlayerMisuse", "menurun.exe", {"--bogus"}, 2, "menurun: "}),
    CaseName());

}  // namespace
