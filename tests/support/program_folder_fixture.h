#pragma once
// A program started from elsewhere, as the behaviour tests need it: the
// recording platform reports the program inside a folder of its own, and
// the test runs with a separate work folder as its current directory.
// Both lie in one temporary folder; the current directory is restored and
// the folder removed when the test object goes, after the members of the
// derived fixture (its dialog) are gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/current_folder.h"
#include "tests/support/recording_platform.h"
#include "tests/support/temp_folder.h"

// A 24-bit picture of one colour; the test fails when it cannot be written.
void WriteSolidPicture(const std::filesystem::path& path, int width, int height, std::uint32_t colour);

class ProgramFolderTest : public testing::Test {
 protected:
  // `programName` is the file name the program reports as its own.
  explicit ProgramFolderTest(const std::string& programName);
  void SetUp() override;

  TempFolder root;
  std::filesystem::path programDir;
  std::filesystem::path workDir;
  RecordingPlatform recorder;

 private:
  std::optional<CurrentFolder> inWorkDir_;
};
