#pragma once
// A project folder made by code for the player's behaviour tests: pictures
// of one flat colour each (normal and highlighted pictures differ, so the
// window's pixels tell which slot painted where), a settings file, and a
// current directory of its own where the debug log lands.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/project_settings.h"
#include "player/player_dialog.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/recording_platform.h"

namespace player_test {

namespace fs = std::filesystem;

constexpr std::uint32_t NormalColour(int menu) { return 0x204000u + static_cast<std::uint32_t>(menu); }
constexpr std::uint32_t HighlightColour(int menu) { return 0xc08000u + static_cast<std::uint32_t>(menu); }
// What the window's surface holds for a picture colour.
constexpr std::uint32_t OnScreen(std::uint32_t colour) { return 0xff000000u | colour; }

class PlayerTest : public MainDialogTest<PlayerDialog> {
 protected:
  PlayerTest() : MainDialogTest("menurun") {}

  void WritePicture(const std::string& name, int width, int height, std::uint32_t colour) {
    WriteSolidPicture(programDir / name, width, height, colour);
  }
  void WriteNormalPicture(int menu, int width = 200, int height = 200) {
    WritePicture("menu" + std::to_string(menu) + ".bmp", width, height, NormalColour(menu));
  }
  void WriteHighlightPicture(int menu, int width = 200, int height = 200) {
    WritePicture("menu" + std::to_string(menu) + "h.bmp", width, height, HighlightColour(menu));
  }
  // An 8-bit picture of one colour whose palette holds `colours` entries,
  // so that showing it realises a palette of that size.
  void WriteIndexedPicture(const std::string& name, int colours, int width = 200, int height = 200) {
    BmpSpec bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitCount = 8;
    bmp.colorTable.assign(static_cast<std::size_t>(colours), 0x336699u);
    bmp.pixel = [](int, int) { return 0u; };
    ASSERT_TRUE(WriteFileBytes((programDir / name).string(), MakeBmp(bmp)));
  }
  // Both pictures of menus 1..count.
  void WriteMenus(int count, int width = 200, int height = 200) {
    for (int menu = 1; menu <= count; ++menu) {
      WriteNormalPicture(menu, width, height);
      WriteHighlightPicture(menu, width, height);
    }
  }

  void WriteSettings(const std::string& text) {
    std::ofstream(programDir / "menurun.ini", std::ios::binary) << text;
  }

  // Construction and start-up alone: no activation, no repaint.
  PlayerDialog& Start() { return Launch(); }
  // Start-up, the activation that comes with showing the window and the
  // repaint it asks for; the recorded calls begin afresh after it.
  PlayerDialog& StartActive() {
    Start();
    dialog->OnActivate(kActivationActive);
    dialog->OnEraseBkgnd();
    recorder.calls.clear();
    return *dialog;
  }

  // The lines of the debug log in the current directory, without their CR LF.
  std::vector<std::string> LogLines() {
    std::ifstream file(workDir / "autodbg.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }
  // The log lines written since the last call (or since start-up, when
  // the test marked the log then).
  std::vector<std::string> NewPaints() {
    std::vector<std::string> lines = LogLines();
    std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(logMark), lines.end());
    logMark = lines.size();
    return fresh;
  }
  void MarkLog() { logMark = LogLines().size(); }
  // The log line of a paint of rect through the window's context.
  std::string PaintLine(int left, int top, int right, int bottom) {
    return "dc = " + std::to_string(host().dc().Handle()) + ", rect = " + std::to_string(left) + "," +
           std::to_string(top) + "," + std::to_string(right) + "," + std::to_string(bottom);
  }

  std::size_t logMark = 0;
};

}  // namespace player_test
