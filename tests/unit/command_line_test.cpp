// The command line the three programs share, and entering the folder it
// names: what is run with, what ends the program and what it prints.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "common/current_folder.h"
#include "platform/program_start.h"
#include "tests/support/later_programs.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const CommandLineSyntax kSyntax{"tool", "Usage: tool [--fast] [FOLDER]\n", {"--fast"}};

struct LineCase {
  std::vector<std::string> arguments;
  std::optional<int> status;           // no value: the program runs
  std::vector<std::string> options;    // when it runs
  std::vector<std::string> operands;   // when it runs
  std::string out;
  std::string errors;
  std::vector<std::pair<std::string, std::string>> values = {};  // when it runs
};

// Reads the case's line and checks the status or what the program runs
// with, and what was printed.
void ExpectRead(const CommandLineSyntax& syntax, const LineCase& test) {
  std::ostringstream out;
  std::ostringstream errors;
  const std::variant<ProgramArguments, int> read = ReadCommandLine(syntax, test.arguments, out, errors);
  const std::string what = ::testing::PrintToString(test.arguments);
  if (test.status) {
    ASSERT_TRUE(std::holds_alternative<int>(read)) << what;
    EXPECT_EQ(std::get<int>(read), *test.status) << what;
  } else {
    ASSERT_TRUE(std::holds_alternative<ProgramArguments>(read)) << what;
    EXPECT_EQ(std::get<ProgramArguments>(read).options, test.options) << what;
    EXPECT_EQ(std::get<ProgramArguments>(read).values, test.values) << what;
    EXPECT_EQ(std::get<ProgramArguments>(read).operands, test.operands) << what;
  }
  EXPECT_EQ(out.str(), test.out) << what;
  EXPECT_EQ(errors.str(), test.errors) << what;
}

TEST(CommandLineTest, ReadsOptionsAndFoldersOrEndsWithTheRightStatusAndText) {
  const std::string usage(kSyntax.usage);
  const std::string version = VersionLine("tool") + "\n";
  const LineCase cases[] = {
      {{}, std::nullopt, {}, {}, "", ""},
      {{"project"}, std::nullopt, {}, {"project"}, "", ""},
      {{"--fast", "project"}, std::nullopt, {"--fast"}, {"project"}, "", ""},
      // A lone dash is a name; after "--" everything is.
      {{"-"}, std::nullopt, {}, {"-"}, "", ""},
      {{"--", "--help"}, std::nullopt, {}, {"--help"}, "", ""},
      {{"--help"}, 0, {}, {}, usage, ""},
      {{"-h"}, 0, {}, {}, usage, ""},
      {{"--version"}, 0, {}, {}, version, ""},
      // Help comes first and answers whatever else the line holds.
      {{"a", "b", "--version", "--help"}, 0, {}, {}, usage, ""},
      {{"--bogus", "--help"}, 2, {}, {}, "", "tool: unknown option --bogus\n" + usage},
      {{"--fast=yes"}, 2, {}, {}, "", "tool: unknown option --fast=yes\n" + usage},
      {{"a", "b"}, 2, {}, {}, "", "tool: only one folder can be given\n" + usage},
  };
  for (const LineCase& test : cases) ExpectRead(kSyntax, test);
}

TEST(CommandLineTest, ValueOptionsTakeTheNextArgumentOrTheTextAfterTheirEqualsSign) {
  const CommandLineSyntax syntax{"pack", "Usage: pack [--iso FILE] FROM TO\n", {"--force"}, {"--iso"}, 2, "give FROM and TO"};
  const std::string usage(syntax.usage);
  // arguments, status, options, operands, out, errors, values
  const LineCase cases[] = {
      {{"--iso", "a.iso", "from"}, std::nullopt, {}, {"from"}, "", "", {{"--iso", "a.iso"}}},
      {{"from", "--iso=a b.iso", "to"}, std::nullopt, {}, {"from", "to"}, "", "", {{"--iso", "a b.iso"}}},
      // The value is taken as it is, even when it looks like an option.
      {{"--iso", "--force", "from"}, std::nullopt, {}, {"from"}, "", "", {{"--iso", "--force"}}},
      {{"--iso=", "from"}, std::nullopt, {}, {"from"}, "", "", {{"--iso", ""}}},
      {{"--iso=a", "--iso=b"}, std::nullopt, {}, {}, "", "", {{"--iso", "a"}, {"--iso", "b"}}},
      {{"from", "--iso"}, 2, {}, {}, "", "pack: the option --iso needs a value\n" + usage, {}},
      {{"--force=yes"}, 2, {}, {}, "", "pack: unknown option --force=yes\n" + usage, {}},
      {{"a", "b", "c"}, 2, {}, {}, "", "pack: give FROM and TO\n" + usage, {}},
  };
  for (const LineCase& test : cases) ExpectRead(syntax, test);
}

TEST(CommandLineTest, TheVersionLineIsTheNameAndOneVersion) {
  const std::string line = VersionLine("menurun");
  ASSERT_EQ(line.rfind("menurun ", 0), 0u);
  const std::string version = line.substr(8);
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << line;
}

class EnterProgramFolderTest : public ::testing::Test {
 protected:
  TempFolder root{"enter-folder"};
  CurrentFolder inRoot{root.path()};  // restores the test's own folder afterwards
};

TEST_F(EnterProgramFolderTest, ARelativeFolderBecomesTheCurrentFolderAndPwd) {
  fs::create_directories(root / "project" / "sub");
  std::string problem;
  const std::optional<std::string> entered = EnterProgramFolder("project/sub/..", problem);
  ASSERT_TRUE(entered) << problem;
  EXPECT_EQ(*entered, (root / "project" / "").string());
  EXPECT_EQ(fs::current_path(), root / "project");
  ExpectLaterProgramsToldOfFolder(root / "project");
}

TEST_F(EnterProgramFolderTest, AMissingFolderOrAFileIsRefusedAndNothingChanges) {
  std::ofstream(root / "file.txt") << "x";
  for (const char* name : {"missing", "file.txt"}) {
    std::string problem;
    EXPECT_FALSE(EnterProgramFolder(name, problem)) << name;
    EXPECT_FALSE(problem.empty()) << name;
    EXPECT_EQ(fs::current_path(), root.path()) << name;
  }
}

}  // namespace
