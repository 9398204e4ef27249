#include "resources/resources.h"

#include <vector>

namespace {

constexpr unsigned kEditStyle = kControlBorder | kEditAutoHorizontalScroll | kControlTabStop;
constexpr unsigned kGroupStart = kControlGroup | kControlTabStop;
constexpr unsigned kEditorDialogStyle = kDialogPopup | kDialogCaption | kDialogSystemMenu | kDialogModalFrame;

ControlTemplate Edit(int id, int x, int y, int width, int height) {
  return {id, ControlKind::Edit, "", x, y, width, height, kEditStyle};
}
ControlTemplate Check(int id, const char* text, int x, int y, int width, int height, unsigned style = kControlTabStop) {
  return {id, ControlKind::CheckBox, text, x, y, width, height, style};
}
ControlTemplate Radio(int id, const char* text, int x, int y, int width, int height, unsigned style = 0) {
  return {id, ControlKind::RadioButton, text, x, y, width, height, style};
}
ControlTemplate OkButton(int x, int y) { return {1, ControlKind::DefPushButton, "OK", x, y, 50, 14, kControlTabStop}; }
ControlTemplate CancelButton(int x, int y) { return {2, ControlKind::PushButton, "Cancel", x, y, 50, 14, kControlTabStop}; }
ControlTemplate GroupBox(const char* text, int x, int y, int width, int height) {
  return {-1, ControlKind::GroupBox, text, x, y, width, height, 0};
}
ControlTemplate Label(const char* text, int x, int y, int width, int height) {
  return {-1, ControlKind::StaticText, text, x, y, width, height, 0};
}
// A text the dialog changes.
ControlTemplate Field(int id, int x, int y, int width, int height) {
  return {id, ControlKind::StaticText, "", x, y, width, height, 0};
}
ControlTemplate Button(int id, const char* text, int x, int y) {
  return {id, ControlKind::PushButton, text, x, y, 50, 14, kControlTabStop};
}

DialogTemplate EditorDialogTemplate(int id, const char* caption, int width, int height,
                                    std::vector<ControlTemplate> controls) {
  return {id, caption, width, height, "MS Sans Serif", 8, kEditorDialogStyle, std::move(controls)};
}

// Both programs' main window: no controls; caption and size are replaced
// when the window starts.
DialogTemplate MainWindowTemplate() {
  return {IDD_MAIN_WINDOW, "autorun", 186, 95, "MS Sans Serif", 8,
          kDialogVisible | kDialogCaption | kDialogSystemMenu | kDialogMinimizeBox | kDialogModalFrame, {}};
}

DialogTemplate HighlightActionsTemplate() {
  return EditorDialogTemplate(
      IDD_HIGHLIGHT_ACTIONS, "Configure Highlight Actions", 188, 199,
      {
          Edit(IDC_EXECUTABLE, 16, 12, 140, 14),
          Check(IDC_QUIT_AFTER_EXECUTE, "Quit after execute", 16, 32, 72, 10),
          OkButton(8, 180),
          CancelButton(128, 180),
          GroupBox("Executable", 8, 0, 161, 47),
          GroupBox("GoTo Menu Number", 12, 104, 160, 68),
          {IDC_GOTO_MENU, ControlKind::DropDownList, "", 24, 116, 136, 48, kControlVerticalScroll | kComboSort | kControlTabStop},
          Label("Enter an executable to run or select a menu number to change to. Use relative paths for the "
                "executables like ..\\ bin\\myprog.exe to avoid problems with different drive letters on other "
                "computers.",
                12, 52, 160, 48),
      });
}

DialogTemplate TitleSoundsTemplate() {
  return EditorDialogTemplate(IDD_TITLE_SOUNDS, "Configure Title Bar and Wav Files Dialog", 260, 138,
                              {
                                  Edit(IDC_TITLE, 88, 20, 164, 14),
                                  Edit(IDC_PASS_OVER_SOUND, 88, 44, 164, 14),
                                  Edit(IDC_SELECT_SOUND, 88, 68, 164, 14),
                                  Edit(IDC_MENU_CHANGE_SOUND, 88, 92, 164, 14),
                                  OkButton(12, 120),
                                  CancelButton(196, 120),
                                  Label("Title Bar Description", 8, 24, 68, 8),
                                  Label("Pass Over Wav File", 8, 48, 68, 8),
                                  Label("Select Wav File", 8, 72, 68, 8),
                                  Label("Menu Change Wav File", 8, 96, 76, 8),
                              });
}

DialogTemplate AviPropertiesTemplate() {
  return EditorDialogTemplate(
      IDD_AVI_PROPERTIES, "Configure AVI Properties Dialog", 405, 237,
      {
          Radio(IDC_ALIGN_TOP, "Top", 20, 25, 29, 10, kGroupStart),
          Radio(IDC_ALIGN_LEFT, "Left", 20, 40, 28, 10),
          Radio(IDC_ALIGN_CENTER, "Centered", 20, 55, 45, 10),
          Radio(IDC_ALIGN_RIGHT, "Right", 20, 70, 33, 10),
          Radio(IDC_ALIGN_BOTTOM, "Bottom", 20, 85, 38, 10),
          Radio(IDC_STYLE_STOP, "Stop", 135, 20, 31, 10, kGroupStart),
          Radio(IDC_STYLE_PAUSE, "Pause", 135, 35, 36, 10),
          Radio(IDC_STYLE_CONTINUE, "Continue", 135, 50, 44, 10),
          Check(IDC_PLAY_BAR, "AVI Playbar On", 235, 15, 71, 12, kGroupStart),
          Edit(IDC_VIDEO_FILE1, 20, 125, 165, 16),
          Edit(IDC_VIDEO_FILE2 + 0, 20, 145, 165, 16),
          Edit(IDC_VIDEO_FILE2 + 1, 20, 165, 165, 16),
          Edit(IDC_VIDEO_FILE2 + 2, 20, 185, 165, 16),
          Edit(IDC_VIDEO_FILE2 + 3, 20, 205, 165, 16),
          Edit(IDC_VIDEO_FILE2 + 4, 215, 125, 165, 16),
          Edit(IDC_VIDEO_FILE2 + 5, 215, 145, 165, 16),
          Edit(IDC_VIDEO_FILE2 + 6, 215, 165, 165, 16),
          Edit(IDC_VIDEO_FILE2 + 7, 215, 185, 165, 16),
          Edit(IDC_VIDEO_FILE10, 215, 205, 165, 16),
          OkButton(348, 7),
          CancelButton(348, 24),
          GroupBox("Movie Positon", 10, 10, 90, 90),
          GroupBox("AVI Select Style", 125, 10, 84, 60),
          GroupBox("AVI File Names 1-5", 10, 110, 185, 120),
          GroupBox("AVI File Names 6-10", 205, 110, 185, 120),
          Label("Note: The following avi files correspond to each menu number. Menu1 will play ", 125, 80, 250, 8),
          Label("the first avi file, menu2 the second and so on.", 125, 90, 144, 8),
      });
}

// Where the hand-on copy goes: a folder, or an image file.
DialogTemplate HandOnCopyTemplate() {
  return EditorDialogTemplate(
      IDD_HAND_ON_COPY, "Make Hand-on Copy", 250, 120,
      {
          Label("Copy the project with the programs and every library they need, so that it plays on other "
                "Linux machines.",
                8, 8, 234, 18),
          Radio(IDC_COPY_INTO_FOLDER, "Into a folder: a USB stick, or a folder to copy or burn", 8, 30, 234, 10,
                kGroupStart),
          Radio(IDC_COPY_AS_IMAGE, "As an ISO image file, for a CD or DVD", 8, 42, 234, 10),
          Label("Folder or image file:", 8, 58, 234, 8),
          Edit(IDC_COPY_DESTINATION, 8, 68, 180, 14),
          Button(IDC_COPY_BROWSE, "Browse\u2026", 192, 68),
          OkButton(136, 98),
          CancelButton(192, 98),
      });
}

// While menurun-pack works: its step, its counts and a way to stop it.
DialogTemplate HandOnProgressTemplate() {
  return EditorDialogTemplate(IDD_HAND_ON_PROGRESS, "Making Hand-on Copy", 220, 62,
                              {
                                  Field(IDC_PACK_STEP, 8, 8, 204, 10),
                                  Field(IDC_PACK_COUNTS, 8, 22, 204, 10),
                                  CancelButton(162, 42),
                              });
}

MenuItem Separator() { return {}; }
MenuItem Command(int id, const char* text) { return {id, text, {}}; }

// The editor's context menu: the first popup; its own title never shows.
MenuResource ContextMenu() {
  MenuItem popup{0,
                 "hello",
                 {
                     Separator(),
                     Command(ID_CLEAR, "Clear"),
                     Separator(),
                     Command(ID_CONFIGURE_TITLE_SOUNDS, "Configure Title Bar and Sounds"),
                     Command(ID_CONFIGURE_AVI, "Configure AVI properties"),
                     Separator(),
                     Command(ID_OPEN_MENU1, "Open Menu1h.bmp"),
                     Command(ID_OPEN_NEXT, "Open Next bmp file in sequence"),
                     Separator(),
                     Command(ID_OPEN_SPECIFIC, "Open Specific bmp file for correction"),
                     Separator(),
                     Command(ID_CLOSE, "Close"),
                     Separator(),
                     // After the described items, so that each keeps its
                     // place; the key after the tab shows beside the text.
                     Command(ID_UNDO, "Undo\tCtrl+Z"),
                     Command(ID_REDO, "Redo\tCtrl+Y"),
                     Command(ID_SHOW_HOTSPOTS, "Show Hotspots\tH"),
                     Command(ID_TRY_IN_PLAYER, "Try in Player\tF5"),
                 }};
  if (kOffersHandOnCopy) {
    popup.items.push_back(Separator());
    popup.items.push_back(Command(ID_MAKE_HAND_ON_COPY, "Make Hand-on Copy\u2026"));
  }
  return {IDR_CONTEXT_MENU, {std::move(popup)}};
}

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
  static const std::vector<DialogTemplate> templates = [] {
    std::vector<DialogTemplate> all = {MainWindowTemplate(), HighlightActionsTemplate(), TitleSoundsTemplate(),
                                       AviPropertiesTemplate()};
    if (kOffersHandOnCopy) {
      all.push_back(HandOnCopyTemplate());
      all.push_back(HandOnProgressTemplate());
    }
    return all;
  }();
  for (const DialogTemplate& dialogTemplate : templates)
    if (dialogTemplate.id == id) return &dialogTemplate;
  return nullptr;
}

const MenuResource* FindMenuResource(int id) {
  static const MenuResource contextMenu = ContextMenu();
  return id == contextMenu.id ? &contextMenu : nullptr;
}

ProgramResources TheProgramResources() { return {FindDialogTemplate, FindMenuResource, IDR_MAINFRAME}; }
