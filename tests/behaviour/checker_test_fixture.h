#pragma once
// Project folders made by code for the checker's tests: a small project
// that checks clean, which each test then breaks in one place.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "checker/finding.h"
#include "checker/project_check.h"
#include "common/project_settings.h"
#include "tests/support/bmp_writer.h"
#include "media/avi_video_format.h"
#include "tests/support/avi_builder.h"
#include "tests/support/wave_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace checker_test {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

// Two menus of 100 x 80 pixels that lead to each other; menu 1 also opens
// a document with a parameter and has a quit button; three sounds, a clip
// for menu 1 (4 x 4 Cinepak at the left, 5,38 to 9,42, clear of the hotspots).
inline const char kCleanSettings[] =
    "[General]\r\nTitle=Check demo\r\n"
    "[PassOverSound]\r\n1=pass.wav\r\n"
    "[SelectSound]\r\n1=select.wav\r\n"
    "[MenuChangeSound]\r\n1=change.wav\r\n"
    "[AviFileName1]\r\n1=clip.avi\r\n[AviAlignment]\r\n1=Left\r\n"
    "[Rectangles1]\r\n1=10,10,40,30\r\n2=50,10,90,30\r\n3=10,40,40,70\r\n"
    "[Executable1]\r\n1=_menu2\r\n2=\r\n3=notes.txt --page 2\r\n"
    "[QuitAfterExecute1]\r\n1=FALSE\r\n2=TRUE\r\n3=FALSE\r\n"
    "[Rectangles2]\r\n1=10,40,40,70\r\n"
    "[Executable2]\r\n1=_menu1\r\n"
    "[QuitAfterExecute2]\r\n1=FALSE\r\n";

// The helpers are public so that tables of cases can break the project.
class CheckerTest : public testing::Test {
 public:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    WriteMenu(1);
    WriteMenu(2);
    for (const char* name : {"pass.wav", "select.wav", "change.wav"}) WriteBytes(name, WaveBytes(1, 1, 8));
    WriteClip("clip.avi", FourCharacterCode("cvid"), 4, 4);
    WriteText("notes.txt", "notes.txt");
    WriteText("menurun.ini", kCleanSettings);
  }

  std::string Path(const std::string& name) const { return (folder / name).string(); }

  void WritePicture(const std::string& name, int width = kWidth, int height = kHeight) {
    BmpSpec bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.pixel = [](int x, int y) { return static_cast<std::uint32_t>(x * 2 + y); };
    ASSERT_TRUE(WriteFileBytes(Path(name), MakeBmp(bmp)));
  }
  void WriteMenu(int menu, int width = kWidth, int height = kHeight) {
    WritePicture("menu" + std::to_string(menu) + ".bmp", width, height);
    WritePicture("menu" + std::to_string(menu) + "h.bmp", width, height);
  }
  // Names are UTF-8, as Linux names files.
  void WriteText(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder / Utf8Path(name)).parent_path());
    std::ofstream(folder / Utf8Path(name), std::ios::binary) << text;
  }
  void Remove(const std::string& name) { std::filesystem::remove(folder / Utf8Path(name)); }
  std::string ReadText(const std::string& name) const {
    std::ifstream in(folder / Utf8Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Renames a file by writing it anew: Wine keeps the old name on a rename
  // that changes only the letter case.
  void Rename(const std::string& from, const std::string& to) {
    const std::string text = ReadText(from);
    Remove(from);
    WriteText(to, text);
  }
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories((folder / Utf8Path(name)).parent_path());
    std::ofstream(folder / Utf8Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The headers of a clip of 24-bit frames of that size.
  void WriteClip(const std::string& name, std::uint32_t compression, int width, int height) {
    WriteBytes(name, avi_builder::Avi({avi_builder::VideoStream(
                         {.width = width, .height = height, .bitCount = 24, .compression = compression})}));
  }
  // Changes the settings the way the editor writes them.
  void Store(const std::string& section, const std::string& key, const std::string& value) {
    ProjectSettings(Path("menurun.ini")).WriteSetting(section, key, value);
  }
  // A hotspot as the editor stores one: rectangle, action, quit flag.
  void StoreHotspot(int menu, int position, const std::string& rect, const std::string& action,
                    const std::string& quit = "FALSE") {
    const std::string number = std::to_string(menu);
    const std::string key = std::to_string(position);
    Store("Rectangles" + number, key, rect);
    Store("Executable" + number, key, action);
    Store("QuitAfterExecute" + number, key, quit);
  }

  CheckReport Check() {
    CheckResult result = CheckProject(folder.path().string());
    EXPECT_FALSE(result.folderProblem.has_value()) << *result.folderProblem;
    return result.report;
  }

  TempFolder folder;
};

// Every finding on one line, for failure messages.
inline std::string Listing(const CheckReport& report) {
  std::string text;
  for (const Finding& finding : report.findings()) {
    text += "  ";
    text += finding.severity == Severity::Error ? "error" : "warning";
    text += " menu " + (finding.menu ? std::to_string(*finding.menu) : "-");
    text += " hotspot " + (finding.hotspot ? std::to_string(*finding.hotspot) : "-");
    text += " file " + finding.file.value_or("-") + ": " + finding.message + "\n";
  }
  return text;
}

}  // namespace checker_test
