#include "player/player_dialog.h"

#include <cstdint>
#include <cstdlib>

#include "common/project_format.h"
#include "common/window_side.h"
#include "platform/system_info.h"
#include "player/project_folder.h"

namespace {
// The client area the window gets when menu 1 has no picture to measure.
constexpr int kFallbackClientWidth = 640;
constexpr int kFallbackClientHeight = 480;
}  // namespace

PlayerDialog::PlayerDialog(Platform& platform, ProjectSettings& settings)
    : PictureDialog(platform, kTemplateId, images), images(kImageSlotCount), settings_(settings) {}

PlayerDialog::~PlayerDialog() = default;

void PlayerDialog::DoDataExchange(DataExchange&) {}

bool PlayerDialog::OnInitDialog() {
  PictureDialog::OnInitDialog();

  modulePath = platform().system.ModuleFileName();
  const std::string programDir = PlayerProjectFolder(platform().system).value_or(platform().system.ProgramFolder());
  settings_.SetPath(SettingsPathFor(programDir));

  const MenuPictureRuns pictureRuns = pictureReads.check(programDir);
  images.setDeferred(&pictureReads);
  // Only the picture the first paint shows: the highlighted one comes first
  // of the background reads, or with the first hotspot lit before those.
  images.fetch(NormalSlot(1));
  ReadProjectSettings(settings_, pictureRuns.highlighted.found, project);
  host().SetCaption(project.windowTitle);
  if (project.debugLogging) {
    // A log that was asked for and cannot be written ends the player before
    // any window shows.
    if (!debugLog.Open(kDebugLogFileName)) std::exit(1);
    images.setPaintLog([this](const std::string& line) { debugLog.WriteLine(line); });
  }

  SystemInfo& system = platform().system;
  const std::int64_t edge = system.GetSystemMetrics(kMetricEdgeHeight);
  const std::int64_t bar = system.GetSystemMetrics(kMetricMenuHeight);
  currentMenu = 1;
  clientRect = host().GetClientRect();
  paintImageRegion(clientRect, NormalSlot(currentMenu));
  // A menu 1 without pixels (no width or no height) is sized like a missing one.
  const bool measured = images.hasImageSize() && images.imageWidth() != 0 && images.imageHeight() != 0;
  const int width = measured ? images.imageWidth() : kFallbackClientWidth;
  const int height = measured ? images.imageHeight() : kFallbackClientHeight;
  host().MoveWindow(0, 0, OuterWindowSide(width, 3 * edge), OuterWindowSide(height, bar + 3 * edge), true);
  clientRect = host().GetClientRect();
  if (project.windowPlacement != WindowPlacement::TopLeft) host().SetWindowPlacement(project.windowPlacement);
  publishHotspots();
  host().SetTimer(kVideoTimer, 100);
  // The first tick opens menu 1's clip; playback can be got ready before.
  if (!project.videoFiles[0].empty()) host().PrepareVideo(project.videoFiles[0]);
  return true;
}

void PlayerDialog::paintImageRegion(const Rect& rect, int slot) {
  showPaletteRealization(images.paintImageRegion(rect, *screenDC, slot));
}
