// A writer killed at a random moment leaves the settings file as it was
// before or after the write in flight, never torn or empty.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/project_settings.h"
#include "tests/support/child_role.h"
#include "tests/unit/settings_test_support.h"

namespace {

constexpr int kDefaultRounds = 200;
constexpr int kSlots = 6;  // keys written in turn, so that the file stays small

int Rounds() {
  const char* text = std::getenv("MENURUN_CRASH_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : kDefaultRounds;
}

// Write number `sequence` stores a value of varying length under one slot.
std::string KeyOf(std::uint32_t sequence) { return "k" + std::to_string(sequence % kSlots); }
std::string ValueOf(std::uint32_t sequence) {
  return "v" + std::to_string(sequence) + std::string(sequence * 37 % 60, 'x');
}

// The file after writes 0 .. count-1, built independently of the writer.
std::string ExpectedFile(std::uint32_t count) {
  if (count == 0) return "";
  std::string file = "[Crash]\r\n";
  for (std::uint32_t slot = 0; slot < kSlots && slot < count; ++slot) {
    const std::uint32_t latest = slot + (count - 1 - slot) / kSlots * kSlots;
    file += KeyOf(latest) + "=" + ValueOf(latest) + "\r\n";
  }
  return file;
}

// Writes to the file (the first argument) from write number `first` (the
// second) on, each acknowledged by its number on a line of its own once
// WriteSetting returned.
const ChildRole kWriter("settings-writer", [](const std::vector<std::string>& arguments) {
  ProjectSettings settings(arguments.at(0));
  const auto first = static_cast<std::uint32_t>(std::stoul(arguments.at(1)));
  for (std::uint32_t sequence = first; sequence < first + 10000; ++sequence) {
    settings.WriteSetting("Crash", KeyOf(sequence), ValueOf(sequence));
    if (!(std::cout << sequence << std::endl)) return 2;
  }
  return 0;
});

TEST(SettingsCrashSafety, KilledWriterLeavesTheOldOrTheNewFile) {
  TempFolder folder{"settings"};
  const std::string path = folder.File("menurun.ini");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> acknowledgementsBeforeKill(0, 3);
  std::uniform_int_distribution<int> killDelayMicroseconds(0, 1500);

  std::uint32_t written = 0;  // writes the file holds
  int inFlightLanded = 0;
  int temporaryLeft = 0;
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    std::optional<PipedProgram> writer = StartChildRole("settings-writer", {path, std::to_string(written)});
    ASSERT_TRUE(writer.has_value());

    std::uint32_t acknowledged = written;
    for (int wait = acknowledgementsBeforeKill(random); wait > 0; --wait) {
      const std::optional<std::string> line = writer->ReadLine();
      if (!line) break;
      acknowledged = static_cast<std::uint32_t>(std::stoul(*line)) + 1;
    }
    // Busy waiting, so that the kill falls anywhere within a write.
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(killDelayMicroseconds(random));
    while (std::chrono::steady_clock::now() < killAt) {
    }
    ASSERT_TRUE(writer->Kill()) << "the writer ended by itself, status " << writer->Wait().value_or(-1);
    // Acknowledgements sent before the kill are writes that returned.
    while (const std::optional<std::string> line = writer->ReadLine())
      acknowledged = static_cast<std::uint32_t>(std::stoul(*line)) + 1;

    const std::string file = ReadBytes(path).value_or("");
    if (file == ExpectedFile(acknowledged + 1)) {
      written = acknowledged + 1;  // the write in flight got through
      ++inFlightLanded;
    } else {
      ASSERT_EQ(file, ExpectedFile(acknowledged))
          << "round " << round << ": " << acknowledged << " writes acknowledged";
      written = acknowledged;
    }
    // At most the temporary file of the write that was cut short.
    for (const std::string& entry : folder.Entries()) {
      const bool temporary = IsTemporaryNameFor(entry, "menurun.ini");
      EXPECT_TRUE(entry == "menurun.ini" || temporary) << entry;
      temporaryLeft += temporary;
    }
  }
  RecordProperty("writes", static_cast<int>(written));
  RecordProperty("inFlightLanded", inFlightLanded);
  RecordProperty("temporaryLeft", temporaryLeft);

  // The next writer picks up after whatever the last kill left.
  ProjectSettings settings(path);
  settings.WriteSetting("Crash", KeyOf(written), ValueOf(written));
  EXPECT_EQ(ReadBytes(path).value_or(""), ExpectedFile(written + 1));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"menurun.ini"});
}

}  // namespace
