#include "checker/loaded_project.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/atomic_file.h"
#include "platform/file_names.h"

LoadedProject::LoadedProject(const std::string& folder)
    : programDir(folder),
      images(kImageSlotCount),
      settings(SettingsPathFor(folder)),
      tables(std::make_unique<PlayerProject>()) {}

int LoadedProject::lastReadMenu() const { return std::clamp(highlightCount, 0, kMenuCount - 1) + 1; }

bool LoadedProject::FileExists(const std::string& name) const {
  std::error_code error;
  return std::filesystem::exists(ResolveFileName(programDir + name), error);
}

PictureSize SizeOf(const DibImage& image) {
  const std::int64_t rows = std::abs(std::int64_t{pixelHeight(image)});
  return {pixelWidth(image), static_cast<std::int32_t>(std::min<std::int64_t>(rows, INT32_MAX))};
}

std::string SizeText(const PictureSize& size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
}

std::string PictureName(int menu, bool highlighted) {
  return "menu" + std::to_string(menu) + (highlighted ? "h" : "") + ".bmp";
}

std::unique_ptr<LoadedProject> LoadProject(const std::string& programDir) {
  auto project = std::make_unique<LoadedProject>(programDir);
  project->highlightCount = LoadMenuPictures(project->images, programDir);
  while (project->normalCount < kMenuCount && project->normalPicture(project->normalCount + 1))
    ++project->normalCount;
  ReadProjectSettings(project->settings, project->highlightCount, *project->tables);

  // The file the player reads: its exact name, or that name in other letter case.
  const std::string settingsPath = project->settings.path();
  if (!QueryFileIdentity(settingsPath).exists) {
    project->settingsState = SettingsFileState::Missing;
  } else if (std::optional<FileContents> contents = ReadWholeFile(settingsPath)) {
    project->settingsState = SettingsFileState::Present;
    project->stored = ProfileDocument(std::move(contents->bytes));
  } else {
    project->settingsState = SettingsFileState::Unreadable;
  }
  return project;
}
