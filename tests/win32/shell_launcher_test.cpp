// Programs and documents opened through the launcher as the player opens
// them: a program (tests/win32e2e/win32/argument_recorder.cpp, which
// writes down its folder and arguments) starts with its parameters split
// and in the current folder, found from that folder whatever folder the
// test program lies in; a text document opens in the program the system
// associates with it; what names nothing, or asks for another operation,
// opens nothing.
#include "platform/win32/win32_shell_launcher.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;

namespace {

fs::path Recorder() {
  const char* binaryDir = std::getenv("MENURUN_BINARY_DIR");
  return fs::path(binaryDir ? binaryDir : ".") / "tests" / "argument_recorder.exe";
}

// What a started recorder wrote: its folder, then its arguments.
std::optional<std::vector<std::string>> Record(const fs::path& recorder) {
  std::ifstream in(recorder.parent_path() / "arguments.txt", std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Wait(const std::function<bool()>& condition) {
  return WaitWithPauses(condition, Milliseconds(20000), Milliseconds(50), SleepFor);
}

// The top-level windows whose caption holds `text`.
std::vector<HWND> WindowsCaptioned(const std::wstring& text) {
  struct Search {
    std::wstring text;
    std::vector<HWND> found;
  } search{text, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& wanted = *reinterpret_cast<Search*>(data);
        wchar_t caption[512] = {};
        GetWindowTextW(window, caption, ARRAYSIZE(caption));
        if (IsWindowVisible(window) && std::wstring(caption).find(wanted.text) != std::wstring::npos)
          wanted.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class ShellLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Recorder())) << "the recorder program was not built";
    fs::create_directories(folder_.path() / "work" / "tools");
    previous_ = fs::current_path();
    fs::current_path(folder_.path() / "work");
  }
  void TearDown() override { fs::current_path(previous_); }

  // A copy of the recorder at `name` under the current folder.
  fs::path PlaceRecorder(const fs::path& name) {
    const fs::path placed = folder_.path() / "work" / name;
    fs::create_directories(placed.parent_path());
    fs::copy_file(Recorder(), placed, fs::copy_options::overwrite_existing);
    return placed;
  }

  TempFolder folder_{"launch"};
  fs::path previous_;
};

TEST_F(ShellLauncherTest, StartsAProgramWithItsParametersSplitInTheCurrentFolder) {
  struct Case {
    const char* what;
    std::optional<std::string> parameters;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {"no parameters at all", std::nullopt, {}},
      {"an empty parameter text", std::string(), {}},
      {"blanks separate", std::string("one two  three"), {"one", "two", "three"}},
      {"quotes group", std::string("\"two words\" x\"y z\""), {"two words", "xy z"}},
      {"every other character is literal", std::string("a\\b c\\\\\"d e\" %PATH%"), {"a\\b", "c\\\\d e", "%PATH%"}},
      {"not ANSI", std::string("\xd0\xb6\xd1\x83\xd1\x80"), {"\xd0\xb6\xd1\x83\xd1\x80"}},
  };
  const fs::path recorder = PlaceRecorder("tools/rec.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(recorder.parent_path() / "arguments.txt");
    Win32ShellLauncher launcher;
    launcher.ShellExecuteFile("open", "tools\\rec.exe", c.parameters, kShowNormal);
    ASSERT_TRUE(Wait([&] { return Record(recorder).has_value(); }));
    std::vector<std::string> expected{NameOfPath(fs::current_path())};
    expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(*Record(recorder), expected);
  }
}

// Wine's shell looks for a relative name in the running program's own
// folder first: a recorder of the same name beside the test program is not
// the one started.
TEST_F(ShellLauncherTest, FindsARelativeNameFromTheCurrentFolderInAnyLetterCase) {
  wchar_t self[MAX_PATH * 4];
  ASSERT_GT(GetModuleFileNameW(nullptr, self, ARRAYSIZE(self)), 0u);
  const std::string tools = "Tools-" + std::to_string(GetCurrentProcessId());
  const fs::path decoyFolder = fs::path(self).parent_path() / tools;
  fs::create_directories(decoyFolder);
  fs::copy_file(Recorder(), decoyFolder / "Rec.exe", fs::copy_options::overwrite_existing);
  const fs::path inWork = PlaceRecorder(fs::path(tools) / "Rec.exe");
  Win32ShellLauncher launcher;
  launcher.ShellExecuteFile("", "tools-" + std::to_string(GetCurrentProcessId()) + "\\REC.EXE", std::string("x"),
                            kShowNormal);
  const bool started = Wait([&] { return Record(inWork).has_value(); });
  const bool decoyStarted = Record(decoyFolder / "Rec.exe").has_value();
  std::error_code error;
  fs::remove_all(decoyFolder, error);
  ASSERT_TRUE(started);
  EXPECT_EQ(Record(inWork)->back(), "x");
  EXPECT_FALSE(decoyStarted);
}

TEST_F(ShellLauncherTest, OpensATextDocumentWithItsAssociatedProgram) {
  // The editor that shows the document needs a window system (under Wine an
  // X display).
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (probe == nullptr) GTEST_SKIP() << "no window system to show the document in (no X display in DISPLAY)";
  DestroyWindow(probe);
  const std::wstring name = L"readme-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  std::ofstream(folder_.path() / "work" / name) << "Read me.\r\n";
  {
    Win32ShellLauncher launcher;
    launcher.ShellExecuteFile("open", NameOfPath(name), std::nullopt, kShowNormal);
    // The launcher goes at once: it waits for the shell to be done.
  }
  ASSERT_TRUE(Wait([&] { return !WindowsCaptioned(name).empty(); })) << "no window shows the document";
  for (HWND window : WindowsCaptioned(name)) PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Wait([&] { return WindowsCaptioned(name).empty(); }));
}

TEST_F(ShellLauncherTest, OpensNothingForANameOfNothingOrAnotherOperation) {
  const fs::path printer = PlaceRecorder("print/printer.exe");
  const fs::path marker = PlaceRecorder("mark/marker.exe");
  Win32ShellLauncher launcher;
  launcher.ShellExecuteFile("open", "missing.exe", std::string("a"), kShowNormal);
  launcher.ShellExecuteFile("open", "", std::nullopt, kShowNormal);
  launcher.ShellExecuteFile("print", "print\\printer.exe", std::nullopt, kShowNormal);
  // The marker: a program started after them, which has done its work by
  // the time a program started before it would have.
  launcher.ShellExecuteFile("open", "mark\\marker.exe", std::nullopt, kShowNormal);
  ASSERT_TRUE(Wait([&] { return Record(marker).has_value(); }));
  EXPECT_FALSE(Record(printer).has_value());
  EXPECT_EQ(Record(marker)->size(), 1u);
}

}  // namespace
