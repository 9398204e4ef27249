#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "base/file_names.h"
#include "base/file_path.h"
#include "base/file_start.h"
#include "checker/check_text.h"
#include "checker/checks.h"
#include "checker/menu_links.h"
#include "common/project_format.h"
#include "media/clip_format.h"
#include "media/video_frame.h"
#include "media/wave_format.h"
#include "shared/video_placement.h"

namespace {

// What the editor's dialogs show for a missing value, and store when the
// author accepts them unchanged.
const char kPlaceholderStart[] = "Change this to ";

bool IsPlaceholder(const std::string& value) { return value.starts_with(kPlaceholderStart); }

// The player plays a sound or clip only from a file it finds under the
// name, resolved from its current folder.
bool FileFound(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(SystemPath(ResolveStoredName(name)), error);
}

std::string WaveFormatName(const WaveFormat& format) {
  switch (format.formatTag) {
    case kPcmFormatTag: return "PCM samples of " + std::to_string(format.bitsPerSample) + " bits";
    case 3: return "floating-point samples";
    case 0xfffe: return "the extensible format";
    default: return "format " + std::to_string(format.formatTag);
  }
}

// A sound found: one the player plays on every machine, which QSoundEffect
// and the system's wave player both take.
std::optional<std::string> SoundProblem(const std::string& name) {
  const std::vector<std::uint8_t> start = ReadFileStart(ResolveStoredName(name), kMediaHeaderBytes);
  const std::string plays = "the player plays wave files of PCM samples, 8 or 16 bits, only";
  if (!IsWaveFile(start)) return "is not a RIFF WAVE file: " + plays;
  const std::optional<WaveFormat> format = ReadWaveFormat(start);
  if (!format) return "is a wave file without a readable format: " + plays;
  if (!PlayerPlays(*format)) return "is a wave file of " + WaveFormatName(*format) + ": " + plays;
  return std::nullopt;
}

std::optional<std::string> ClipProblem(std::span<const std::uint8_t> start) {
  const std::string plays = std::string("the player plays AVI files of ") + kDecodedClipFormats;
  if (!IsAviFile(start)) return "is not an AVI file: " + plays;
  const std::optional<AviVideoFormat> format = ReadAviVideoFormat(start);
  if (!format) return "is an AVI file without a video stream the player can read: " + plays;
  if (!PlayerDecodes(*format))
    return "is an AVI file of " + CompressionName(format->compression) + " video of " +
           std::to_string(format->bitCount) + " bits, which the player does not decode: " + plays;
  // The player refuses such a clip before anything is decoded.
  const std::int64_t height = std::llabs(std::int64_t{format->height});
  if (!IsDecodableFrameSize(format->width, height))
    return "has frames of " + std::to_string(format->width) + " x " + std::to_string(height) +
           " pixels: the player plays clips of at most " + std::to_string(kLargestVideoSide) + " pixels a side";
  return std::nullopt;
}

// The player's window keeps menu 1's size; every menu's clip is placed in
// it by the project's alignment, and the pointer over the clip is the
// clip's, not the hotspots' under it.
void CheckClipCover(const LoadedProject& project, int menu, const AviVideoFormat& format, FindingPlace place,
                    CheckReport& report) {
  const DibImage* firstMenu = project.normalPicture(1);
  if (!firstMenu) return;
  const PictureSize client = SizeOf(*firstMenu);
  // Within the player's limit: ClipProblem told of any other size.
  const int width = format.width;
  const int height = static_cast<int>(std::llabs(std::int64_t{format.height}));
  const int alignment = project.tables->videoAlignment;
  const VideoPlacement clip = PlaceVideo(alignment, client.width, client.height, width, height);
  const Rect covered{clip.x, clip.y, clip.x + clip.width, clip.y + clip.height};
  const std::string where = "the clip " + Quoted(project.tables->videoFiles[menu - 1]) + " (" +
                            SizeText({width, height}) + " at " + std::to_string(clip.x) + "," +
                            std::to_string(clip.y) + ", aligned " + Quoted(StoredWord(kVideoAlignmentWords,
                                                                                         static_cast<VideoAlignment>(alignment))) +
                            ")";
  for (int position = 1; position <= kHotspotsPerMenu; ++position) {
    const Rect& rect = project.tables->hotspotRects[HotspotIndex(menu, position)];
    if (!CanBeHit(rect) || !RectsOverlap(rect, covered)) continue;
    place.hotspot = position;
    const bool wholly = covered.left <= rect.left && covered.top <= rect.top && rect.right <= covered.right &&
                        rect.bottom <= covered.bottom;
    report.Warning(place, where + (wholly ? " covers the whole hotspot, so it can never be pointed at or clicked"
                                          : " covers part of the hotspot: over the clip the pointer neither lights "
                                            "nor clicks it"));
  }
}

void CheckRelative(const std::string& what, const std::string& name, const FindingPlace& place,
                   CheckReport& report) {
  if (IsAbsoluteName(name)) report.Warning(place, what + " " + Quoted(name) + " is " + kAbsolutePathTrouble);
}

void CheckSound(const LoadedProject& project, const std::string& section, const std::string& label,
                const std::string& name, const std::string& folderShown, CheckReport& report) {
  if (name.empty()) return;
  const std::optional<std::size_t> line = project.stored.LineOfKey(section, kValueKey);
  if (IsPlaceholder(name)) {
    report.Warning({.line = line}, "the " + label + " is the editor's placeholder " + Quoted(name));
    return;
  }
  CheckRelative("the " + label, name, {.file = name, .line = line}, report);
  if (!FileFound(name)) {
    report.Error({.file = name, .line = line},
                 "the " + label + " " + Quoted(name) + " cannot be found " + LookedUpFrom(folderShown));
  } else if (const std::optional<std::string> problem = SoundProblem(name)) {
    report.Warning({.file = name, .line = line}, "the " + label + " " + Quoted(name) + " " + *problem);
  }
}

void CheckClip(const LoadedProject& project, int menu, const std::string& folderShown, CheckReport& report) {
  const std::string& clip = project.tables->videoFiles[menu - 1];
  if (clip.empty()) return;
  const FindingPlace place{
      .menu = menu, .file = clip, .line = project.stored.LineOfKey(MenuSection(kAviFileNameSection, menu), kValueKey)};
  CheckRelative("the clip", clip, place, report);
  if (!FileFound(clip)) {
    report.Error(place, "the clip " + Quoted(clip) + " cannot be found " + LookedUpFrom(folderShown));
    return;
  }
  const std::vector<std::uint8_t> start = ReadFileStart(ResolveStoredName(clip), kMediaHeaderBytes);
  if (const std::optional<std::string> problem = ClipProblem(start)) {
    report.Warning(place, "the clip " + Quoted(clip) + " " + *problem);
    return;
  }
  CheckClipCover(project, menu, *ReadAviVideoFormat(start), place, report);
}

}  // namespace

void CheckSoundsAndClips(const LoadedProject& project, const std::string& folderShown, CheckReport& report) {
  const PlayerProject& tables = *project.tables;
  if (IsPlaceholder(tables.windowTitle))
    report.Warning({.line = project.stored.LineOfKey(kGeneralSection, kTitleKey)},
                   "the title is the editor's placeholder " + Quoted(tables.windowTitle));
  CheckSound(project, kPassOverSoundSection, "pass-over sound", tables.passOverSound, folderShown, report);
  CheckSound(project, kSelectSoundSection, "select sound", tables.selectSound, folderShown, report);
  CheckSound(project, kMenuChangeSoundSection, "menu-change sound", tables.menuChangeSound, folderShown, report);
  for (int menu = 1; menu <= project.lastReadMenu(); ++menu) CheckClip(project, menu, folderShown, report);
}
