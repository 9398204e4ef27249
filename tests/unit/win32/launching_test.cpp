// Windows starts programs by their names: a .exe or .com file is a program,
// a batch file opens as a document, a bare name is looked for on PATH with
// PATHEXT's extensions, and a started program gets exactly the arguments
// it was given, however they are quoted.
#include "platform/program_launch.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "platform/win32/core/wide_path.h"
#include "common/current_folder.h"
#include "platform/command_line_arguments.h"
#include "platform/program_file.h"
#include "tests/support/child_role.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;

namespace {

// Arguments: the file to write, then the arguments to write into it, one
// per line, as the wide command line splits (argv holds them in the ANSI
// code page, which cannot hold every one).
const ChildRole kArgumentWriter("argument-writer", [](const std::vector<std::string>& /*argv*/) {
  std::vector<std::string> arguments = CommandLineArguments(0, nullptr);
  arguments.erase(arguments.begin());  // the role's name
  const fs::path written = SystemPath(arguments.at(0));
  const fs::path draft = written.string() + ".draft";
  {
    std::ofstream out(draft, std::ios::binary);
    for (std::size_t index = 1; index < arguments.size(); ++index) out << arguments[index] << '\n';
  }
  std::error_code error;
  fs::rename(draft, written, error);
  return error ? 1 : 0;
});

// An environment variable set for one test and put back afterwards.
class VariableForTest {
 public:
  VariableForTest(const wchar_t* name, const std::wstring& value) : name_(name) {
    const DWORD room = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (room > 0) {
      std::wstring old(room, L'\0');
      old.resize(::GetEnvironmentVariableW(name, old.data(), room));
      old_ = old;
    }
    ::SetEnvironmentVariableW(name, value.c_str());
  }
  ~VariableForTest() { ::SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
  VariableForTest(const VariableForTest&) = delete;
  VariableForTest& operator=(const VariableForTest&) = delete;

 private:
  const wchar_t* name_;
  std::optional<std::wstring> old_;
};

class WindowsLaunchTest : public testing::Test {
 protected:
  void Write(const std::string& name) {
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << "MZ";
  }
  std::string Absolute(const std::string& name) const { return NameOfPath((folder / name).lexically_normal()); }

  TempFolder folder{"windows_launch"};
  CurrentFolder inside{folder.path()};
};

TEST_F(WindowsLaunchTest, ProgramsAreTheFilesWindowsStartsByName) {
  for (const std::string name : {"tool.exe", "OLD.COM", "go.bat", "go.cmd", "script.sh", "tool", "notes.txt"})
    Write(name);
  fs::create_directory(folder / "folder.exe");
  const struct {
    const char* name;
    ProgramFile kind;
  } cases[] = {
      {"tool.exe", ProgramFile::Executable},  {"OLD.COM", ProgramFile::Executable},
      {"go.bat", ProgramFile::NotAProgram},   {"go.cmd", ProgramFile::NotAProgram},
      {"script.sh", ProgramFile::NotAProgram}, {"tool", ProgramFile::NotAProgram},
      {"notes.txt", ProgramFile::NotAProgram}, {"folder.exe", ProgramFile::NotAProgram},
      {"missing.exe", ProgramFile::NotAProgram},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyProgramFile(folder.File(c.name)), c.kind) << c.name;
  EXPECT_FALSE(IsForeignProgramName("tool.exe"));
}

TEST_F(WindowsLaunchTest, NamesResolveInTheCurrentFolderThenOnPathWithItsExtensions) {
  for (const std::string name : {"run.exe", "go.bat", "notes.txt", "sub/Inner.EXE", "bin/onpath.exe",
                                 "bin/batch.cmd", "bin/both.com", "bin/both.exe", "bin/plain"})
    Write(name);
  const VariableForTest path(L"PATH", L"\"" + WidePath(folder.File("nowhere")) + L"\";;" + WidePath(folder.File("bin")));
  const VariableForTest extensions(L"PATHEXT", L".COM;.EXE;.BAT;.CMD");
  const struct {
    const char* name;
    std::optional<LaunchKind> kind;
    const char* path;
  } cases[] = {
      {"run.exe", LaunchKind::Program, "run.exe"},
      {"RUN.EXE", LaunchKind::Program, "run.exe"},  // the folder's own spelling
      {"sub\\inner.exe", LaunchKind::Program, "sub/Inner.EXE"},
      {"go.bat", LaunchKind::Document, "go.bat"},
      {"notes.txt", LaunchKind::Document, "notes.txt"},
      {"onpath", LaunchKind::Program, "bin/onpath.exe"},
      {"onpath.exe", LaunchKind::Program, "bin/onpath.exe"},
      {"batch", LaunchKind::Document, "bin/batch.cmd"},
      {"both", LaunchKind::Program, "bin/both.com"},  // PATHEXT's order
      {"plain.exe", std::nullopt, ""},                // an extension is taken as given
      {"plain", std::nullopt, ""},
      {"missing", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LaunchTarget> target = ResolveLaunchTarget(c.name);
    ASSERT_EQ(target.has_value(), c.kind.has_value());
    if (!target) continue;
    EXPECT_EQ(target->kind, *c.kind);
    EXPECT_EQ(target->path, Absolute(c.path));
  }
}

TEST_F(WindowsLaunchTest, AStartedProgramGetsItsArgumentsAsTheyWere) {
  const std::string written = folder.File("arguments.txt");
  const std::vector<std::string> arguments = {
      "plain", "two words", "", "say \"hi\"", "a\\\"b", "C:\\my dir\\", "C:\\dir\\", "caf\xC3\xA9", "%PATH%", "a&b|c"};
  std::vector<std::string> command = {"--menurun-child-role=argument-writer", written};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ASSERT_TRUE(StartProgram(NameOfPath(ThisProgram()), command));
  ASSERT_TRUE(WaitWithPauses([&] { return fs::exists(SystemPath(written)); }, Milliseconds(30000), Milliseconds(10),
                             SleepFor));
  std::ifstream in(SystemPath(written), std::ios::binary);
  std::vector<std::string> received;
  for (std::string line; std::getline(in, line);) received.push_back(line);
  EXPECT_EQ(received, arguments);
}

TEST_F(WindowsLaunchTest, OnlyProgramsAreStarted) {
  Write("go.bat");
  Write("notes.txt");
  EXPECT_FALSE(StartProgram(folder.File("go.bat"), {}));
  EXPECT_FALSE(StartProgram(folder.File("notes.txt"), {}));
  EXPECT_FALSE(StartProgram(folder.File("missing.exe"), {}));
  Write("fake.exe");  // "MZ" and nothing more: no program the system can start
  EXPECT_FALSE(StartProgram(folder.File("fake.exe"), {}));
}

}  // namespace
