// F5 on Windows: the folder the player is given must come back whole from
// the command line the shell hands it, a drive's root and blanks included.
#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/core/wide_path.h"
#include "tests/behaviour/editor_test_fixture.h"

namespace editor_test {
namespace {

// The player's own arguments from its command line, as Windows splits it.
std::vector<std::string> ArgumentsOf(const std::string& parameters) {
  const std::wstring line = L"menurun.exe " + WidePath(parameters);
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::string> arguments;
  for (int index = 1; words && index < count; ++index) arguments.push_back(Utf8FromWide(words[index]));
  LocalFree(words);
  return arguments;
}

class WindowsPlayerStartTest : public EditorTest {};

TEST_F(WindowsPlayerStartTest, TheFolderArgumentReachesThePlayerAsItIs) {
  WriteSplash();
  WriteHighlight(1);
  WriteSettings("[Rectangles1]\n1=10,10,60,40\n[Executable1]\n1=setup.exe\n");
  EditorDialog& editor = StartOnMenuOne();
  std::ofstream(programDir / "menurun.exe") << "a player";
  struct Case {
    std::string settings;
    std::string folder;
  };
  for (const Case& c : {Case{"Z:\\menurun.ini", "Z:\\"}, Case{"Z:\\menu one\\menurun.ini", "Z:\\menu one"},
                        Case{"Z:\\a\\b\\menurun.ini", "Z:\\a\\b"}}) {
    editor.settingsPath = c.settings;
    recorder.calls.clear();
    EXPECT_TRUE(Key(kKeyF5));
    const std::vector<std::string> calls = recorder.CallsStartingWith("ShellExecuteFile");
    ASSERT_EQ(calls.size(), 1u) << c.settings;
    // "ShellExecuteFile open [player] [parameters] 1"
    const std::string& call = calls.front();
    const std::size_t begin = call.find("] [") + 3;
    const std::size_t end = call.rfind("] ");
    ASSERT_LT(begin, end) << call;
    EXPECT_EQ(ArgumentsOf(call.substr(begin, end - begin)), std::vector<std::string>{c.folder}) << call;
  }
}

}  // namespace
}  // namespace editor_test
