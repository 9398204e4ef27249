#include "editor/editor_dialog.h"

#include <cstdint>

#include "common/window_side.h"
#include "platform/message_boxes.h"
#include "platform/system_info.h"

namespace {

constexpr int kPictureSlot = 0;

}  // namespace

EditorDialog::EditorDialog(Platform& platform, ProjectSettings& settings)
    : PictureDialog(platform, kTemplateId, images), images(kImageSlotCount), settings_(settings) {}

EditorDialog::~EditorDialog() = default;

void EditorDialog::DoDataExchange(DataExchange&) {}

bool EditorDialog::OnInitDialog() {
  PictureDialog::OnInitDialog();

  dragging = false;
  hotspotCount = 0;
  currentMenu = 1;

  modulePath = platform().system.ModuleFileName();
  const std::optional<std::string> programDir = ProjectFolder();
  if (!programDir) {
    // The author cancelled the choice of a project: nothing to edit.
    host().PostClose();
    return true;
  }
  settingsPath = SettingsPathFor(*programDir);
  settings_.SetPath(settingsPath);

  // A picture larger than the screen is scrolled rather than placed off it.
  host().KeepOnScreen();
  if (LoadStartupPicture(*programDir)) {
    FitWindowToImage();
    host().SetCaption("Menurun Wizard");
  } else {
    platform().messages.ShowMessageBox(
        "SPOTEDIT.EXE can't load SPOTEDIT.BMP. Please make sure they are both in the same sub-directory", kMessageBoxOk);
    host().PostClose();
  }
  return true;
}

void EditorDialog::FitWindowToImage() {
  SystemInfo& system = platform().system;
  const std::int64_t edge = system.GetSystemMetrics(kMetricEdgeHeight);
  const std::int64_t bar = system.GetSystemMetrics(kMetricMenuHeight);
  const Rect desk = system.DesktopRect();
  clientRect = host().GetClientRect();
  // The paint records the size of the picture now in the slot, which the
  // placement needs.
  paintPicture();
  // Centred by the picture's extent, so a top-down picture is placed by its rows too.
  const std::int64_t width = PictureExtent(images.imageWidth());
  const std::int64_t height = PictureExtent(images.imageHeight());
  host().MoveWindow(ClampToInt(desk.right / 2 - width / 2), ClampToInt(desk.bottom / 2 - height / 2),
                    OuterWindowSide(images.imageWidth(), 3 * edge),
                    OuterWindowSide(images.imageHeight(), bar + 3 * edge), true);
  clientRect = host().GetClientRect();
}

void EditorDialog::paintPicture() { showPaletteRealization(images.paintImageRegion(clientRect, *screenDC, kPictureSlot)); }

// The whole picture, with the stored hotspots over it: what a drag drew
// is gone.
bool EditorDialog::OnEraseBkgnd() {
  paintPicture();
  outline_.reset();
  paintHotspots();
  return true;
}


void EditorDialog::OnDestroy() {
  Dialog::OnDestroy();
  images.deletePalettes();
}

// The chosen command goes the way of every command: the dialog handles none
// of the menu's, so the application's command table runs it.
void EditorDialog::OnContextMenu(Point screenPoint) {
  // Undo and Redo greyed when there is nothing to take back or make again.
  const std::vector<MenuItemState> states = {{.id = ID_UNDO, .enabled = history.NextUndo() != nullptr},
                                             {.id = ID_REDO, .enabled = history.NextRedo() != nullptr},
                                             {.id = ID_SHOW_HOTSPOTS, .checked = showHotspots}};
  const int command = host().TrackPopupMenu(IDR_CONTEXT_MENU, 0, screenPoint, states);
  if (command != 0) DispatchCommand(command);
}
