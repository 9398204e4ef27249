#include "checker/loaded_project.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>

#include "base/file_names.h"
#include "base/file_path.h"
#include "common/atomic_file.h"
#include "common/project_format.h"
#include "common/settings_file_text.h"

LoadedProject::LoadedProject(const std::string& folder)
    : programDir(folder),
      images(kImageSlotCount),
      settings(SettingsPathFor(folder)),
      tables(std::make_unique<PlayerProject>()) {}

int LoadedProject::lastReadMenu() const { return std::clamp(highlightCount, 0, kMenuCount - 1) + 1; }

bool LoadedProject::FileExists(const std::string& name) const {
  std::error_code error;
  return std::filesystem::exists(SystemPath(ResolveFileNameIn(programDir, name)), error);
}

PictureSize SizeOf(const DibImage& image) {
  const std::int64_t rows = std::abs(std::int64_t{pixelHeight(image)});
  return {pixelWidth(image), static_cast<std::int32_t>(std::min<std::int64_t>(rows, INT32_MAX))};
}

std::string SizeText(const PictureSize& size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
}

std::string PictureName(int menu, bool highlighted) {
  return MenuPictureName(menu, highlighted);
}

namespace {

SettingsFileState StateOfSettingsFile(const std::string& path, ProfileDocument& stored) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path file = SystemPath(path);
  const fs::file_status status = fs::status(file, error);
  if (error || !fs::exists(status)) return SettingsFileState::Missing;
  if (!fs::is_regular_file(status)) return SettingsFileState::NotRegular;
  const std::uintmax_t size = fs::file_size(file, error);
  if (!error && size > kMaxSettingsFileSize) return SettingsFileState::TooLarge;
  std::optional<FileContents> contents = ReadWholeFile(path, kMaxSettingsFileSize);
  if (!contents) return SettingsFileState::Unreadable;
  try {
    SettingsFileForm form;
    stored = ProfileDocument(DecodeSettingsFile(std::move(contents->bytes), form));
  } catch (const std::bad_alloc&) {
    return SettingsFileState::Unreadable;
  }
  return SettingsFileState::Present;
}

}  // namespace

std::unique_ptr<LoadedProject> LoadProject(const std::string& programDir) {
  auto project = std::make_unique<LoadedProject>(programDir);
  project->pictureRuns = LoadMenuPictures(project->images, programDir);
  project->highlightCount = project->pictureRuns.highlighted.found;
  while (project->normalCount < kMenuCount && project->normalPicture(project->normalCount + 1))
    ++project->normalCount;
  ReadProjectSettings(project->settings, project->highlightCount, *project->tables);

  // The file the player reads: its exact name, or that name in other letter case.
  project->settingsState = StateOfSettingsFile(project->settings.path(), project->stored);
  return project;
}
