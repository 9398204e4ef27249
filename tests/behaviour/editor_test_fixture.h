#pragma once
// A program folder and a current directory made by code for the editor's
// behaviour tests: the start-up picture beside the program, highlight
// pictures in the current directory (where the first and next commands
// look for them), and readers of the settings file the editor writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/project_settings.h"
#include "editor/editor_dialog.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/recording_platform.h"

namespace editor_test {

namespace fs = std::filesystem;

constexpr std::uint32_t kSplashColour = 0x336699;
constexpr std::uint32_t HighlightColour(int menu) { return 0xc08000u + static_cast<std::uint32_t>(menu); }
// What the window's surface holds for a picture colour.
constexpr std::uint32_t OnScreen(std::uint32_t colour) { return 0xff000000u | colour; }
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kWhite = 0xffffffffu;

// How a test answers the highlight-actions dialog.
struct ActionsAnswer {
  std::string program;
  int listIndex = -1;  // -1: no entry chosen
  int quit = 0;
  bool accept = true;
};

// The highlight-actions dialog's controls as it opened, before the answer.
struct ActionsOffer {
  RecordedControl program;
  RecordedControl list;
  RecordedControl quit;
};

class EditorTest : public MainDialogTest<EditorDialog> {
 protected:
  EditorTest() : MainDialogTest("spotedit") {}

  void WriteSplash(int width = 300, int height = 200) {
    WriteSolidPicture(programDir / "spotedit.bmp", width, height, kSplashColour);
  }
  // menu%dh.bmp in the current directory.
  void WriteHighlight(int menu, int width = 300, int height = 200) {
    WriteSolidPicture(workDir / HighlightName(menu), width, height, HighlightColour(menu));
  }
  static std::string HighlightName(int menu) { return "menu" + std::to_string(menu) + "h.bmp"; }

  // Start-up and the repaint the placement asks for; the recorded calls
  // begin afresh after it.
  EditorDialog& Start() {
    Launch();
    dialog->OnEraseBkgnd();
    recorder.calls.clear();
    return *dialog;
  }
  // Start-up, then menu 1's highlighted picture on show, repainted.
  EditorDialog& StartOnMenuOne() {
    EditorDialog& editor = Start();
    editor.OpenMenuImage(1);
    editor.OnEraseBkgnd();
    recorder.calls.clear();
    return editor;
  }
  // Press and release at one place, without a move.
  void Click(Point at) {
    dialog->OnLButtonDown(at);
    dialog->OnLButtonUp(at);
  }
  bool Key(int key, KeyModifiers modifiers = {}) { return dialog->OnKeyDown(key, modifiers); }

  // Answers every following highlight-actions dialog this way; `offered`,
  // when given, receives the controls each one opened with.
  void AnswerActions(const ActionsAnswer& answer, ActionsOffer* offered = nullptr) {
    recorder.modalScripts[131] = [answer, offered](RecordingHost& actions) {
      if (offered) *offered = {actions.controls[1006], actions.controls[1009], actions.controls[1007]};
      actions.controls[1006].text = answer.program;
      actions.controls[1009].selection = answer.listIndex;
      actions.controls[1007].check = answer.quit;
      if (answer.accept)
        actions.dialog()->OnOK();
      else
        actions.dialog()->OnCancel();
    };
  }
  // Press, one move and release.
  void Drag(Point from, Point to) {
    dialog->OnLButtonDown(from);
    dialog->OnMouseMove(to);
    dialog->OnLButtonUp(to);
  }
  int ActionsDialogRuns() { return static_cast<int>(recorder.CallsStartingWith("RunModal 131").size()); }

  fs::path SettingsFile() const { return programDir / "menurun.ini"; }
  void WriteSettings(const std::string& text) { std::ofstream(SettingsFile(), std::ios::binary) << text; }
  // The file's bytes; no value when it does not exist.
  std::optional<std::string> SettingsBytes() const {
    std::ifstream file(SettingsFile(), std::ios::binary);
    if (!file) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  // The section names in the order the file holds them.
  std::vector<std::string> SectionNames() const {
    std::vector<std::string> names;
    const std::string text = SettingsBytes().value_or("");
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      const std::size_t close = line.find(']');
      if (!line.empty() && line[0] == '[' && close != std::string::npos) names.push_back(line.substr(1, close - 1));
      start = end + 1;
    }
    return names;
  }
  // A stored value as a fresh reader of the file sees it; no value when
  // the key is missing.
  std::optional<std::string> Stored(const std::string& section, const std::string& key) const {
    const std::string missing = "\x01missing";
    ProjectSettings reader(SettingsFile().string());
    std::string value = reader.ReadSetting(section, key, missing);
    if (value == missing) return std::nullopt;
    return value;
  }
};

}  // namespace editor_test
