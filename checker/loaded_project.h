#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "common/image_slots.h"
#include "common/profile_document.h"
#include "common/project_settings.h"
#include "shared/menu_picture_reads.h"
#include "shared/project_loading.h"

// A project folder read exactly as the player reads it at start-up, with
// the player's own loading code, plus the settings file as stored, for the
// sections and keys the player never asks for.

// NotRegular: a FIFO, device or folder of that name, which the player reads
// as missing; TooLarge: longer than the player reads.
enum class SettingsFileState { Present, Missing, NotRegular, TooLarge, Unreadable };

struct LoadedProject {
  explicit LoadedProject(const std::string& programDir);

  std::string programDir;  // absolute, ending in a separator
  ImageSlots images;
  int highlightCount = 0;  // H: highlighted pictures loaded from menu 1 on
  int normalCount = 0;     // normal pictures loaded from menu 1 on
  MenuPictureRuns pictureRuns;  // where and why each loading run stopped
  ProjectSettings settings;
  std::unique_ptr<PlayerProject> tables;
  SettingsFileState settingsState = SettingsFileState::Missing;
  ProfileDocument stored;  // the settings file's sections as written

  // The last menu whose settings the player reads: H + 1, never beyond 40.
  int lastReadMenu() const;
  const DibImage* normalPicture(int menu) const { return images.image(NormalSlot(menu)); }
  const DibImage* highlightPicture(int menu) const { return images.image(HighlightSlot(menu)); }
  // Whether a file of the project exists under the name, found the way the
  // player finds it (letter case ignored when the exact name is missing).
  bool FileExists(const std::string& name) const;
};

// A picture's size in pixels; a top-down picture, whose stored height is
// negative, has as many rows as the magnitude says.
struct PictureSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
PictureSize SizeOf(const DibImage& image);
// "640 x 480 pixels".
std::string SizeText(const PictureSize& size);

// "menu3.bmp", "menu3h.bmp".
std::string PictureName(int menu, bool highlighted);

// Reads the pictures and the settings of the folder; `programDir` is the
// folder's absolute path ending in a separator.
std::unique_ptr<LoadedProject> LoadProject(const std::string& programDir);
