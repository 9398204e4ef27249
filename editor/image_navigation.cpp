// The context-menu commands that open pictures, clear the project and
// close the editor.
#include <string>

#include "base/file_names.h"
#include "common/project_format.h"
#include "editor/editor_dialog.h"
#include "editor/picture_conversion.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"

namespace {

constexpr int kPictureSlot = 0;

// The decimal value of a number text's leading digits (at most two).
int LeadingNumber(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

void EditorDialog::OpenMenuImage(int mode) {
  const int menu = mode == 1 ? 1 : currentMenu + 1;
  // A bare name: it is found in the current directory, not the program's.
  const std::string name = MenuPictureName(menu, true);
  if (!images.loadImage(name, kPictureSlot)) {
    // Back before any message: the window may be repainted while it is up,
    // and the hotspots drawn then are those of the picture still on show.
    currentMenu = menu - 1;
    const Conversion conversion = offerBmpFrom(name, MenuPictureName(menu, false));
    if (conversion != Conversion::Made || !images.loadImage(name, kPictureSlot)) {
      // A failed conversion has told why already.
      if (conversion != Conversion::Failed)
        platform().messages.ShowMessageBox("No more menus to go to", kMessageBoxOk);
      return;
    }
  }
  currentMenu = menu;
  showPicture();
  offerNormalPicture(MenuPictureName(menu, false));
  hotspotCount = 0;
  dragging = false;
  host().SetCaption(name);
}

void EditorDialog::OpenSpecificImage() {
  OpenFileRequest request;
  request.defaultExtension = "bmp";
  request.flags = kOpenHideReadOnly | kOpenFileMustExist;
  request.filter = "bmp Files (*.bmp)|*.bmp|All Files (*.*)|*.*||";
  const std::optional<std::string> chosenPath = platform().fileDialogs.AskOpenFileName(request);
  if (!chosenPath) return;

  const std::optional<std::string> number = ParseHighlightName(*chosenPath);
  if (!number) {
    platform().messages.ShowMessageBox(
        "Not a highlight file. Name must be menu#h.bmp where # is a number between 1 and 40", kMessageBoxOk);
    return;
  }
  currentMenu = LeadingNumber(*number);
  std::string opened = *chosenPath;
  if (!images.loadImage(opened, kPictureSlot)) {
    // A PNG or JPEG chosen, or one under the BMP's name: its BMP is opened
    // once it is made.
    const std::string target = BmpNameFor(opened);
    const std::string partner = DirectoryOf(opened) + MenuPictureName(currentMenu, false);
    if (offerBmpFrom(target, partner) != Conversion::Made || !images.loadImage(target, kPictureSlot)) return;
    opened = target;
  }
  showPicture();
  offerNormalPicture(DirectoryOf(opened) + MenuPictureName(currentMenu, false));
  EraseMenuConfig(currentMenu);
  // hotspotCount goes on: the next hotspot takes the number after the last
  // one stored since the numbering restarted.
  dragging = false;
  host().SetCaption(opened);
  platform().messages.ShowMessageBox("Any previous configuration for menu" + *number +
                                     "h.bmp has been erased.\n You must remark the entire image",
                                 kMessageBoxOk);
}

// A highlight picture just loaded: its menu's hotspots are shown over it,
// none selected.
void EditorDialog::showPicture() {
  highlightShown = true;
  selectedHotspot = 0;
  FitWindowToImage();
  host().InvalidateRect(true);
}

void EditorDialog::ClearProject() {
  if (platform().messages.ShowMessageBox("Are you sure you want to clear all your work and start over?", kMessageBoxYesNo) !=
      kIdYes)
    return;
  if (!applyChange([&] { return settings_.DeleteSettingsFile(); }, 0)) return;
  selectedHotspot = 0;
  // The hotspots drawn over a highlight picture are gone with the file.
  if (highlightShown) repaintAll();
}

void EditorDialog::EraseMenuConfig(int menu) {
  applyChange([&] {
    return settings_.DeleteSettingsSection(RectanglesSection(menu)) &&
           settings_.DeleteSettingsSection(ExecutableSection(menu)) &&
           settings_.DeleteSettingsSection(QuitSection(menu));
  });
}

void EditorDialog::CloseEditor() { host().PostClose(); }
