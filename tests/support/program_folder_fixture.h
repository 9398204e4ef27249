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
#include <memory>
#include <optional>
#include <string>

#include "common/current_folder.h"
#include "common/project_settings.h"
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

// The program's main dialog on the recording platform, made afresh by each
// launch with a profile file object of its own, and gone before the folders.
template <class MainDialog>
class MainDialogTest : public ProgramFolderTest {
 protected:
  using ProgramFolderTest::ProgramFolderTest;
  void TearDown() override { dialog.reset(); }

  // Constructs the dialog and runs its start-up.
  MainDialog& Launch() {
    dialog.reset();
    settings = std::make_unique<ProjectSettings>();
    dialog = std::make_unique<MainDialog>(recorder.platform(), *settings);
    dialog->OnInitDialog();
    return *dialog;
  }

  RecordingHost& host() { return *recorder.HostFor(MainDialog::kTemplateId); }
  std::uint32_t Pixel(int x, int y) { return host().dc().Pixel(x, y); }

  std::unique_ptr<ProjectSettings> settings;
  std::unique_ptr<MainDialog> dialog;
};
