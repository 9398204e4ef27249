#include "platform/program_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/current_folder.h"
#include "platform/program_file.h"
#include "platform/start_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text, fs::perms permissions) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, permissions);
}

const fs::perms kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
const fs::perms kPlain = fs::perms::owner_read | fs::perms::owner_write;

// What a started script saw: its session, its stdin, its working directory
// and its arguments, as written by ReportScript.
struct Report {
  std::string session;
  std::string input;
  std::string directory;
  std::vector<std::string> arguments;
};

// A shell script that writes the report to `output` in one rename, so a
// reader never sees half of it.
std::string ReportScript(const fs::path& output) {
  const std::string part = "'" + output.string() + ".part'";
  return "#!/bin/sh\n"
         "{\n"
         "  read -r pid comm state ppid group session rest < /proc/$$/stat\n"
         "  echo \"$session\"\n"
         "  readlink /proc/$$/fd/0\n"
         "  pwd -P\n"
         "  for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done\n"
         "} > " + part + " && mv " + part + " '" + output.string() + "'\n";
}

bool WaitUntilExists(const fs::path& path) {
  return WaitWithPauses([&] { return fs::exists(path); }, Milliseconds(10000), Milliseconds(10), SleepFor);
}

std::optional<Report> WaitForReport(const fs::path& output) {
  if (!WaitUntilExists(output)) return std::nullopt;
  std::ifstream in(output);
  Report report;
  std::getline(in, report.session);
  std::getline(in, report.input);
  std::getline(in, report.directory);
  for (std::string line; std::getline(in, line);) report.arguments.push_back(line);
  return report;
}

// Processes whose parent is this test, with their state letter ('Z' for a zombie).
std::vector<std::string> ChildrenOfThisProcess() {
  std::vector<std::string> children;
  const pid_t self = ::getpid();
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    char state = '?';
    long parent = 0;
    fields >> state >> parent;
    if (parent == self) children.push_back(entry.path().filename().string() + " state " + state);
  }
  return children;
}

// A temporary folder that is the current directory for the test, and PATH
// extended by its bin folder; both restored afterwards.
class ProgramLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    inside_.emplace(folder_.path());
    ASSERT_TRUE(inside_->entered());
    const char* path = std::getenv("PATH");
    previousPath_ = path ? path : "";
    ::setenv("PATH", ((folder_ / "bin").string() + ":" + previousPath_).c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", previousPath_.c_str(), 1); }

  TempFolder folder_{"launch"};
  std::optional<CurrentFolder> inside_;
  std::string previousPath_;
};

TEST_F(ProgramLaunchTest, ParametersReachTheProgramLiterallyWithoutAnInterpreter) {
  const fs::path output = folder_ / "report";
  WriteFile(folder_ / "run.sh", ReportScript(output), kExecutable);

  const std::string parameters =
      "plain \"two words\" semi;colon pipe|bar amp&er \"$(echo x)\" `id` 'single' $HOME > redirected";
  ASSERT_TRUE(StartProgram((folder_ / "run.sh").string(), SplitParameters(parameters)));

  const std::optional<Report> report = WaitForReport(output);
  ASSERT_TRUE(report.has_value());
  const std::vector<std::string> expected = {"plain", "two words", "semi;colon", "pipe|bar", "amp&er",    "$(echo x)",
                                             "`id`",  "'single'",  "$HOME",      ">",        "redirected"};
  EXPECT_EQ(report->arguments, expected);
  EXPECT_FALSE(fs::exists(folder_ / "redirected"));
}

TEST_F(ProgramLaunchTest, ProgramRunsDetachedInTheCurrentDirectory) {
  const fs::path output = folder_ / "report";
  WriteFile(folder_ / "tools" / "run.sh", ReportScript(output), kExecutable);

  ASSERT_TRUE(StartProgram("tools/run.sh", {}));

  const std::optional<Report> report = WaitForReport(output);
  ASSERT_TRUE(report.has_value());
  EXPECT_NE(report->session, std::to_string(::getsid(0)));
  EXPECT_EQ(report->input, "/dev/null");
  EXPECT_EQ(report->directory, folder_.path().string());
  EXPECT_TRUE(report->arguments.empty());
}

TEST_F(ProgramLaunchTest, ProgramNameWithShellCharactersStarts) {
  const fs::path output = folder_ / "report";
  const std::string name = "odd;name|&$(x)`y` two.sh";
  WriteFile(folder_ / name, ReportScript(output), kExecutable);

  const std::optional<LaunchTarget> target = ResolveLaunchTarget(name);
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->kind, LaunchKind::Program);
  ASSERT_TRUE(StartProgram(target->path, {"a"}));

  const std::optional<Report> report = WaitForReport(output);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->arguments, std::vector<std::string>{"a"});
}

TEST_F(ProgramLaunchTest, NoChildRemainsAfterStarting) {
  const fs::path output = folder_ / "report";
  WriteFile(folder_ / "run.sh", ReportScript(output), kExecutable);

  ASSERT_TRUE(StartProgram((folder_ / "run.sh").string(), {"x"}));
  EXPECT_EQ(ChildrenOfThisProcess(), std::vector<std::string>{});
  ASSERT_TRUE(WaitForReport(output).has_value());
  EXPECT_EQ(ChildrenOfThisProcess(), std::vector<std::string>{});
}

TEST_F(ProgramLaunchTest, StartFailsForWhatCannotBeExecuted) {
  WriteFile(folder_ / "notes.txt", "text\n", kPlain);
  WriteFile(folder_ / "noshebang", "echo hi\n", kExecutable);

  EXPECT_FALSE(StartProgram((folder_ / "missing").string(), {}));
  EXPECT_FALSE(StartProgram((folder_ / "notes.txt").string(), {}));
  EXPECT_FALSE(StartProgram(folder_.path().string(), {}));
  // Without #! only a command interpreter would run it, and none is used.
  EXPECT_FALSE(StartProgram((folder_ / "noshebang").string(), {}));
  EXPECT_EQ(ChildrenOfThisProcess(), std::vector<std::string>{});
}

TEST_F(ProgramLaunchTest, ResolvesNamesAsWrittenOnWindows) {
  WriteFile(folder_ / "run.sh", "#!/bin/sh\n", kExecutable);
  WriteFile(folder_ / "sub" / "run.sh", "#!/bin/sh\n", kExecutable);
  WriteFile(folder_ / "notes.txt", "text\n", kPlain);
  WriteFile(folder_ / "dup", "text\n", kPlain);
  WriteFile(folder_ / "bin" / "dup", "#!/bin/sh\n", kExecutable);
  WriteFile(folder_ / "bin" / "onpath", "#!/bin/sh\n", kExecutable);
  WriteFile(folder_ / "bin" / "plainonpath", "text\n", kPlain);
  WriteFile(folder_ / "caf\xC3\xA9.sh", "#!/bin/sh\n", kExecutable);
  WriteFile(folder_ / "bin" / "d\xC3\xA9j\xC3\xA0", "#!/bin/sh\n", kExecutable);

  struct Case {
    std::string name;
    std::optional<LaunchKind> kind;
    std::string path;  // relative to the folder, or the URL itself
  };
  const std::vector<Case> cases = {
      {"run.sh", LaunchKind::Program, "run.sh"},
      {"SUB\\Run.SH", LaunchKind::Program, "sub/run.sh"},
      {".\\sub\\RUN.sh", LaunchKind::Program, "sub/run.sh"},
      {"notes.txt", LaunchKind::Document, "notes.txt"},
      {"Notes.TXT", LaunchKind::Document, "notes.txt"},
      {"sub", LaunchKind::Document, "sub"},
      {"onpath", LaunchKind::Program, "bin/onpath"},
      {"OnPath", LaunchKind::Program, "bin/onpath"},
      {"dup", LaunchKind::Document, "dup"},
      // Stored in Windows-1252, named in UTF-8 on this side.
      {"caf\xE9.sh", LaunchKind::Program, "caf\xC3\xA9.sh"},
      {"d\xE9j\xE0", LaunchKind::Program, "bin/d\xC3\xA9j\xC3\xA0"},
      {"http://example.com/a b?c=d", LaunchKind::Url, "http://example.com/a b?c=d"},
      {"mailto:someone@example.com", LaunchKind::Url, "mailto:someone@example.com"},
      {"missing.exe", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"plainonpath", std::nullopt, ""},
      {"nested\\onpath", std::nullopt, ""},
      {"C://onpath", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LaunchTarget> target = ResolveLaunchTarget(c.name);
    ASSERT_EQ(target.has_value(), c.kind.has_value());
    if (!target) continue;
    EXPECT_EQ(target->kind, *c.kind);
    const std::string expected = c.kind == LaunchKind::Url ? c.path : (folder_ / c.path).string();
    EXPECT_EQ(target->path, expected);
  }
}

// Media such as FAT sticks drop execute bits: a script runs through the
// interpreter on its first line (with that line's one argument), an ELF
// program through the loader its header names.
TEST_F(ProgramLaunchTest, ProgramsWithoutTheirExecuteBitRunThroughInterpreterOrLoader) {
  const fs::path output = folder_ / "report";
  WriteFile(folder_ / "run.sh", ReportScript(output), kPlain);
  ASSERT_EQ(ResolveLaunchTarget("run.sh")->kind, LaunchKind::Program);
  ASSERT_TRUE(StartProgram((folder_ / "run.sh").string(), {"one", "two words"}));
  const std::optional<Report> report = WaitForReport(output);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->arguments, (std::vector<std::string>{"one", "two words"}));

  // "#!/usr/bin/env sh": the interpreter's argument comes before the script.
  const fs::path viaEnv = folder_ / "via-env";
  WriteFile(folder_ / "env.sh", "#!/usr/bin/env sh\ntouch '" + viaEnv.string() + "'\n", kPlain);
  ASSERT_TRUE(StartProgram((folder_ / "env.sh").string(), {}));
  EXPECT_TRUE(WaitUntilExists(viaEnv));

  // A copy of a real program without its bit: env, asked to run a shell.
  const fs::path byLoader = folder_ / "by-loader";
  fs::copy_file("/usr/bin/env", folder_ / "env-copy");
  fs::permissions(folder_ / "env-copy", kPlain);
  ASSERT_EQ(ClassifyProgramFile((folder_ / "env-copy").string()), ProgramFile::ElfWithoutExecuteBit);
  ASSERT_TRUE(StartProgram((folder_ / "env-copy").string(), {"sh", "-c", "touch '" + byLoader.string() + "'"}));
  EXPECT_TRUE(WaitUntilExists(byLoader));
}

TEST_F(ProgramLaunchTest, OnlyRegularFilesOfAKnownFormAreProgramsAndNoneIsWaitedOn) {
  WriteFile(folder_ / "notes.txt", "text\n", kPlain);
  WriteFile(folder_ / "empty-line", "#!\n", kPlain);
  WriteFile(folder_ / "blank-interpreter", "#!   \r\n", kPlain);
  WriteFile(folder_ / "short-elf", "\x7f" "ELF\x02\x01", kPlain);
  WriteFile(folder_ / "script", "#!/bin/sh\n", kPlain);
  WriteFile(folder_ / "tool", "#!/bin/sh\n", kExecutable);
  ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0644), 0);
  fs::create_directories(folder_ / "folder");

  const std::vector<std::pair<std::string, ProgramFile>> cases = {
      {"notes.txt", ProgramFile::NotAProgram},         {"empty-line", ProgramFile::NotAProgram},
      {"blank-interpreter", ProgramFile::NotAProgram}, {"short-elf", ProgramFile::NotAProgram},
      {"fifo", ProgramFile::NotAProgram},              {"folder", ProgramFile::NotAProgram},
      {"missing", ProgramFile::NotAProgram},           {"script", ProgramFile::ScriptWithoutExecuteBit},
      {"tool", ProgramFile::Executable},
  };
  for (const auto& [name, kind] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ClassifyProgramFile((folder_ / name).string()), kind);
    EXPECT_EQ(ProgramCommandLine((folder_ / name).string(), {}).has_value(), kind != ProgramFile::NotAProgram);
  }
  EXPECT_EQ(ProgramCommandLine((folder_ / "script").string(), {"a"}),
            (std::vector<std::string>{"/bin/sh", (folder_ / "script").string(), "a"}));
}

// What the program adds to its own environment after start-up (its
// runtime's search paths) never reaches what it starts.
TEST_F(ProgramLaunchTest, StartedProgramsGetTheEnvironmentCapturedAtStart) {
  CaptureStartEnvironment();
  ::setenv("MENURUN_ADDED_LATER", "1", 1);
  const fs::path output = folder_ / "environment";
  WriteFile(folder_ / "env.sh", "#!/bin/sh\nenv > '" + output.string() + ".part' && mv '" + output.string() +
                                    ".part' '" + output.string() + "'\n", kExecutable);
  ASSERT_TRUE(StartProgram((folder_ / "env.sh").string(), {}));
  ::unsetenv("MENURUN_ADDED_LATER");
  ASSERT_TRUE(WaitUntilExists(output));
  std::ifstream in(output);
  const std::string environment((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(environment.find("MENURUN_ADDED_LATER"), std::string::npos);
  EXPECT_NE(environment.find("PATH="), std::string::npos);
}

TEST(SplitParametersTest, BlanksSeparateAndQuotesGroup) {
  struct Case {
    std::string text;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"   ", {}},
      {"a", {"a"}},
      {"a b", {"a", "b"}},
      {"a  b", {"a", "b"}},
      {" a\tb ", {"a", "b"}},
      {"\"a b\" c", {"a b", "c"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"a \"\" b", {"a", "", "b"}},
      {"\"open ended", {"open ended"}},
      {"C:\\dir\\file.txt /x", {"C:\\dir\\file.txt", "/x"}},
      {"'a b'", {"'a", "b'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitParameters(c.text), c.arguments);
  }
}

}  // namespace
