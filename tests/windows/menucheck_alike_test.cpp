// menucheck.exe under Wine against the Linux menucheck, run on the Linux
// side: on every broken project of the checker's table that both systems
// find alike, on the README's example and on the command lines of every
// exit status, both print the same (line ends aside) and exit alike, in
// text and in JSON.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/project_settings.h"
#include "tests/behaviour/checker_fault_table.h"
#include "tests/support/case_name.h"
#include "tests/support/piped_program.h"
#include "tests/support/temp_folder.h"

namespace checker_test {
namespace {

namespace fs = std::filesystem;

fs::path FromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? fs::path(value) : fs::path();
}

struct Outcome {
  std::optional<int> status;
  std::string output;  // standard output and error together, LF line ends
};

std::string WithLineFeeds(std::string text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    out += text[at];
  }
  return out;
}

// `command` run in `folder` as its current folder.
Outcome RunIn(const fs::path& folder, const std::vector<std::string>& command) {
  std::vector<std::string> arguments{"-c", "cd \"$0\" && exec \"$@\" 2>&1", folder.string()};
  arguments.insert(arguments.end(), command.begin(), command.end());
  std::optional<PipedProgram> program = PipedProgram::Start("/bin/sh", arguments);
  if (!program) return {};
  Outcome outcome;
  outcome.output = WithLineFeeds(program->ReadAll());
  outcome.status = program->Wait();
  return outcome;
}

// Both checkers on the same command line in the same folder; the Linux
// outcome, for rows that also know what it must be.
Outcome ExpectAlike(const fs::path& folder, const std::vector<std::string>& arguments) {
  const fs::path linuxProgram = FromEnvironment("MENURUN_BINARY_DIR") / "bin" / "menucheck";
  const fs::path windowsProgram = FromEnvironment("MENURUN_WINDOWS_BINARY_DIR") / "bin" / "menucheck.exe";
  const fs::path wineRun = FromEnvironment("MENURUN_SOURCE_DIR") / "scripts" / "wine-run";
  std::vector<std::string> onLinux{linuxProgram.string()};
  std::vector<std::string> onWindows{wineRun.string(), windowsProgram.string()};
  onLinux.insert(onLinux.end(), arguments.begin(), arguments.end());
  onWindows.insert(onWindows.end(), arguments.begin(), arguments.end());
  std::string shown;
  for (const std::string& argument : arguments) shown += " " + argument;
  SCOPED_TRACE("menucheck" + shown + " in " + folder.string());
  EXPECT_TRUE(fs::exists(linuxProgram)) << linuxProgram;
  EXPECT_TRUE(fs::exists(windowsProgram)) << windowsProgram;
  const Outcome onThisSystem = RunIn(folder, onLinux);
  const Outcome underWine = RunIn(folder, onWindows);
  EXPECT_TRUE(onThisSystem.status.has_value());
  EXPECT_EQ(underWine.status, onThisSystem.status) << underWine.output;
  EXPECT_EQ(underWine.output, onThisSystem.output);
  return onThisSystem;
}

// The project in its parent folder, named as the author names it.
void ExpectAlikeInTextAndJson(const fs::path& project) {
  const std::string name = project.filename().string();
  ExpectAlike(project.parent_path(), {name});
  ExpectAlike(project.parent_path(), {"--format=json", name});
}

class BrokenProject : public CheckerTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(BrokenProject, GivesTheSameReport) {
  GetParam().breakProject(*this);
  ExpectAlikeInTextAndJson(folder.path());
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, BrokenProject, testing::ValuesIn(SharedFaults()), CaseName());

class WorkingProject : public CheckerTest, public testing::WithParamInterface<CleanCase> {};

TEST_P(WorkingProject, GivesTheSameReport) {
  GetParam().change(*this);
  ExpectAlikeInTextAndJson(folder.path());
}

INSTANTIATE_TEST_SUITE_P(ProjectsThatWork, WorkingProject, testing::ValuesIn(SharedCleanVariants()), CaseName());

struct CommandLine {
  std::string name;
  std::vector<std::string> arguments;  // "PROJECT" stands for the project's name
};

void PrintTo(const CommandLine& line, std::ostream* out) { *out << line.name; }

const std::vector<CommandLine> kCommandLines = {
    {"Quiet", {"--quiet", "PROJECT"}},
    {"QuietJson", {"--quiet", "--format=json", "PROJECT"}},
    {"MissingFolder", {"nowhere"}},
    {"FileForAFolder", {"PROJECT/menu1.bmp"}},
    {"UnknownOption", {"--fast", "PROJECT"}},
    {"TwoFolders", {"PROJECT", "PROJECT"}},
    {"Help", {"--help"}},
    {"Version", {"--version"}},
};

class CheckerCommandLine : public CheckerTest, public testing::WithParamInterface<CommandLine> {};

TEST_P(CheckerCommandLine, ExitsAndPrintsTheSame) {
  Remove("menu2h.bmp");
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    if (argument.starts_with("PROJECT")) argument.replace(0, 7, folder.path().filename().string());
  }
  ExpectAlike(folder.path().parent_path(), arguments);
}

INSTANTIATE_TEST_SUITE_P(EveryStatus, CheckerCommandLine, testing::ValuesIn(kCommandLines), CaseName());

// The lines the README prints for its example, after the command line.
std::vector<std::string> ReadmeListing() {
  std::ifstream readme(FromEnvironment("MENURUN_SOURCE_DIR") / "README.md");
  std::vector<std::string> lines;
  bool inListing = false;
  for (std::string line; std::getline(readme, line);) {
    if (inListing && line.empty()) break;
    if (inListing) lines.push_back(line.substr(line.find_first_not_of(' ')));
    inListing = inListing || line.ends_with("$ build/bin/menucheck broken-demo");
  }
  return lines;
}

// "Checking a project" in the README: the demo with a picture deleted and
// five entries of its settings file changed by hand.
TEST(ReadmeExample, GivesTheReadmesReportOnBothSystems) {
  TempFolder work("readme-example");
  const fs::path project = work / "broken-demo";
  const fs::path generator = FromEnvironment("MENURUN_BINARY_DIR") / "bin" / "make_demo";
  const std::optional<std::string> generated = [&]() -> std::optional<std::string> {
    std::optional<PipedProgram> run = PipedProgram::Start(
        "/bin/sh", {"-c", "QT_QPA_PLATFORM=offscreen exec \"$0\" \"$1\" 2>&1", generator.string(), project.string()});
    if (!run) return std::nullopt;
    std::string output = run->ReadAll();
    if (run->Wait() != 0) return std::nullopt;
    return output;
  }();
  ASSERT_TRUE(generated.has_value()) << "the demo generator " << generator << " failed";
  fs::remove(project / "menu3h.bmp");
  ProjectSettings settings((project / "menurun.ini").string());
  ASSERT_TRUE(settings.WriteSetting("MenuChangeSound", "1", "chnage.wav"));
  ASSERT_TRUE(settings.WriteSetting("Executable1", "1", "docs\\guide.txt"));
  ASSERT_TRUE(settings.WriteSetting("QuitAfterExecute1", "2", "TRUE"));
  ASSERT_TRUE(settings.WriteSetting("Rectangles2", "1", "208,448,24,384"));
  ASSERT_TRUE(settings.WriteSetting("Executable3", "2", "_menu41"));

  const std::vector<std::string> listing = ReadmeListing();
  ASSERT_FALSE(listing.empty()) << "README.md has no example listing";
  std::string expected;
  for (const std::string& line : listing) expected += line + "\n";
  EXPECT_EQ(ExpectAlike(work.path(), {"broken-demo"}).output, expected);
  ExpectAlike(work.path(), {"--format=json", "broken-demo"});
}

}  // namespace
}  // namespace checker_test
