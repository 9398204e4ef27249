// Two programs on one settings file at once (the editor and a second
// editor, or the player starting while the editor writes): writers take
// turns under the folder's lock, so neither loses what the other stored,
// and a reader never sees a torn file nor keeps a writer from replacing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/project_settings.h"
#include "tests/support/child_role.h"
#include "tests/support/wait.h"
#include "tests/unit/settings_test_support.h"

namespace {

constexpr int kWrites = 150;
constexpr Milliseconds kStartLimit{60000};

std::string ValueOf(const std::string& section, int key) { return section + " value " + std::to_string(key); }

// Tells the test it runs, then waits for the file named by its first
// argument, so that the roles started one after the other begin together.
bool AwaitStart(const std::vector<std::string>& arguments) {
  std::cout << "ready" << std::endl;
  return WaitWithPauses([&] { return std::filesystem::exists(arguments.at(0)); }, kStartLimit, Milliseconds(1),
                        SleepFor);
}

// Arguments: the start file, the settings file, a section. Writes keys 1
// to kWrites of the section, one write each; 1 when a write failed.
const ChildRole kKeyWriter("settings-key-writer", [](const std::vector<std::string>& arguments) {
  if (!AwaitStart(arguments)) return 3;
  ProjectSettings settings(arguments.at(1));
  const std::string& section = arguments.at(2);
  for (int key = 1; key <= kWrites; ++key) {
    if (!settings.WriteSetting(section, std::to_string(key), ValueOf(section, key))) return 1;
  }
  return 0;
});

// Arguments: the start file, the settings file, the file that ends the
// reading. Reads the whole file again and again, as the programs read it,
// until that file appears; 1 when a read found no file or one cut short
// (each whole file ends in the line "end=here").
const ChildRole kReader("settings-reader", [](const std::vector<std::string>& arguments) {
  if (!AwaitStart(arguments)) return 3;
  ProjectSettings settings(arguments.at(1));
  int reads = 0;
  while (!std::filesystem::exists(arguments.at(2)) || reads == 0) {
    const std::optional<ProjectSettings::Snapshot> snapshot = settings.TakeSnapshot();
    const std::string bytes = !snapshot ? "<unreadable>" : !*snapshot ? "<missing>" : **snapshot;
    if (!bytes.ends_with("end=here\r\n")) {
      std::cout << "read " << reads + 1 << " found " << bytes << std::endl;
      return 1;
    }
    ++reads;
  }
  std::cout << "reads " << reads << std::endl;
  return 0;
});

class SettingsTwoPrograms : public testing::Test {
 protected:
  // Starts the role and waits until it is ready to begin; nothing when it
  // did not get so far.
  std::optional<PipedProgram> Start(const std::string& role, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), start);
    std::optional<PipedProgram> child = StartChildRole(role, arguments);
    if (child && child->ReadLine() != "ready") child.reset();
    return child;
  }
  void Begin() { WriteBytes(start, "go"); }

  TempFolder folder{"settings_programs"};
  TempFolder signals{"settings_signals"};  // kept apart from the settings file's folder
  std::string path = folder.File("menurun.ini");
  std::string start = signals.File("start");
};

TEST_F(SettingsTwoPrograms, WritersTakeTurnsAndLoseNothing) {
  WriteBytes(path, "[General]\r\nTitle=both\r\n");
  std::optional<PipedProgram> left = Start("settings-key-writer", {path, "Left"});
  std::optional<PipedProgram> right = Start("settings-key-writer", {path, "Right"});
  ASSERT_TRUE(left && right) << "a writer did not start";
  Begin();
  EXPECT_EQ(left->Wait(), 0) << "a write of the left writer failed";
  EXPECT_EQ(right->Wait(), 0) << "a write of the right writer failed";

  ProjectSettings settings(path);
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "both");
  int lost = 0;
  for (const std::string section : {"Left", "Right"}) {
    for (int key = 1; key <= kWrites; ++key)
      lost += settings.ReadSetting(section, std::to_string(key)) != ValueOf(section, key);
  }
  EXPECT_EQ(lost, 0) << ReadBytes(path).value_or("<missing>");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"menurun.ini"});
}

TEST_F(SettingsTwoPrograms, AReaderSeesWholeFilesAndStopsNoWrite) {
  // Each write adds its key to the first section, so the last line stays.
  WriteBytes(path, "[Added]\r\n[End]\r\nend=here\r\n");
  const std::string done = signals.File("done");
  std::optional<PipedProgram> reader = Start("settings-reader", {path, done});
  ASSERT_TRUE(reader) << "the reader did not start";
  Begin();
  ProjectSettings settings(path);
  int failed = 0;
  for (int key = 1; key <= kWrites; ++key) failed += !settings.WriteSetting("Added", std::to_string(key), "x");
  WriteBytes(done, "done");
  EXPECT_EQ(failed, 0) << "the last failure: "
                       << (settings.lastWriteFailure() ? static_cast<int>(settings.lastWriteFailure()->problem) : -1) << " "
                       << (settings.lastWriteFailure() ? settings.lastWriteFailure()->systemText : "");
  EXPECT_TRUE(ReadBytes(path).value_or("").ends_with("\r\n[End]\r\nend=here\r\n"));
  const std::optional<std::string> report = reader->ReadLine();
  EXPECT_EQ(reader->Wait(), 0) << report.value_or("");
  EXPECT_TRUE(report && report->starts_with("reads ")) << report.value_or("");
}

}  // namespace
