#include "tests/win32/support/scripted_dialog.h"

#include <algorithm>
#include <optional>

#include "platform/win32/win32_file_dialogs.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_picture_decoder.h"
#include "platform/win32/win32_shell_launcher.h"
#include "platform/win32/win32_sound_player.h"
#include "platform/win32/win32_system_info.h"
#include "platform/win32/win32_window_system.h"
#include "resources/resources.h"

namespace {

DialogTemplate PictureTemplate() {
  return {kPictureTemplate, "picture", 186, 95, "MS Sans Serif", 8,
          kDialogVisible | kDialogCaption | kDialogSystemMenu | kDialogMinimizeBox | kDialogModalFrame, {}};
}

DialogTemplate ControlsTemplate() {
  constexpr unsigned kGroupStart = kControlGroup | kControlTabStop;
  return {kControlsTemplate,
          "controls",
          200,
          160,
          "MS Sans Serif",
          8,
          kDialogPopup | kDialogCaption | kDialogSystemMenu | kDialogModalFrame,
          {
              {kEditId, ControlKind::Edit, "", 10, 10, 120, 14,
               kControlBorder | kEditAutoHorizontalScroll | kControlTabStop},
              {kCheckId, ControlKind::CheckBox, "Check", 10, 30, 60, 10, kControlTabStop},
              {kFirstRadioId, ControlKind::RadioButton, "One", 10, 45, 40, 10, kGroupStart},
              {kFirstRadioId + 1, ControlKind::RadioButton, "Two", 10, 57, 40, 10, 0},
              {kFirstRadioId + 2, ControlKind::RadioButton, "Three", 10, 69, 40, 10, 0},
              {kSecondGroupRadioId, ControlKind::RadioButton, "Four", 80, 45, 40, 10, kGroupStart},
              {kSecondGroupRadioId + 1, ControlKind::RadioButton, "Five", 80, 57, 40, 10, 0},
              {kListId, ControlKind::DropDownList, "", 10, 85, 100, 60,
               kControlVerticalScroll | kComboSort | kGroupStart},
              {1, ControlKind::DefPushButton, "OK", 10, 140, 50, 14, kControlTabStop},
              {2, ControlKind::PushButton, "Cancel", 70, 140, 50, 14, kControlTabStop},
              {kOtherButtonId, ControlKind::PushButton, "Other", 130, 140, 50, 14, kControlTabStop},
              {-1, ControlKind::StaticText, "Label", 140, 10, 50, 8, 0},
          }};
}

const DialogTemplate* FindTestTemplate(int id) {
  static const DialogTemplate picture = PictureTemplate();
  static const DialogTemplate controls = ControlsTemplate();
  if (id == kPictureTemplate) return &picture;
  if (id == kControlsTemplate) return &controls;
  return FindDialogTemplate(id);
}

const MenuResource* FindTestMenu(int id) {
  static const MenuResource menu{kTestMenu, {{0, "popup", {{}, {4001, "First", {}}, {}, {4002, "Second", {}}}}}};
  return id == kTestMenu ? &menu : FindMenuResource(id);
}

std::string PointText(Point point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

// Without a window system (no X display under Wine) no window can be made:
// every test of the program is skipped, saying why.
class WindowSystemEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    if (!probe) GTEST_SKIP() << "no window system to make windows in (under Wine: no X display in DISPLAY)";
    ::DestroyWindow(probe);
  }
};

::testing::Environment* const windowSystem = ::testing::AddGlobalTestEnvironment(new WindowSystemEnvironment);

}  // namespace

Platform& TestPlatform() {
  static Win32WindowSystem windows(ProgramResources{&FindTestTemplate, &FindTestMenu, IDR_MAINFRAME});
  static Win32SystemInfo system(std::nullopt);
  static Win32MessageBoxes messages("win32_test");
  static Win32SoundPlayer sound;
  static Win32ShellLauncher shell;
  static Win32FileDialogs fileDialogs;
  static Win32PictureDecoder pictures;
  static Platform platform{windows, system, messages, sound, shell, fileDialogs, pictures};
  return platform;
}

ScriptedDialog::ScriptedDialog(int templateId, std::vector<ScriptStep> steps, Dialog* parent)
    : Dialog(TestPlatform(), templateId, parent), steps_(std::move(steps)) {}

bool ScriptedDialog::Logged(const std::string& line) const {
  return std::find(log.begin(), log.end(), line) != log.end();
}

bool ScriptedDialog::OnInitDialog() {
  log.push_back("init");
  Dialog::OnInitDialog();
  if (onInit) onInit(*this);
  host().SetTimer(kScriptTimer, 1);
  return true;
}

void ScriptedDialog::OnOK() {
  log.push_back("ok");
  Dialog::OnOK();
}

void ScriptedDialog::OnCancel() {
  log.push_back("cancel");
  Dialog::OnCancel();
}

void ScriptedDialog::OnClose() {
  log.push_back("close");
  Dialog::OnClose();
}

bool ScriptedDialog::OnEraseBkgnd() {
  log.push_back("erase");
  if (onErase) onErase(*this);
  return eraseHandled;
}

void ScriptedDialog::OnPaint() { log.push_back("paint"); }
void ScriptedDialog::OnMouseMove(Point point) { log.push_back("move " + PointText(point)); }
void ScriptedDialog::OnLButtonDown(Point point) { log.push_back("down " + PointText(point)); }
void ScriptedDialog::OnLButtonUp(Point point) { log.push_back("up " + PointText(point)); }
void ScriptedDialog::OnActivate(std::uint32_t state) { log.push_back("activate " + std::to_string(state)); }

void ScriptedDialog::OnTimer(int id) {
  if (id != kScriptTimer) {
    log.push_back("timer " + std::to_string(id));
    return;
  }
  constexpr int kMostStayedTicks = 500;
  if (next_ >= steps_.size() || stayedTicks_ > kMostStayedTicks) {
    EndDialog(kIdAbort);
    return;
  }
  const std::size_t step = next_;
  stay_ = false;
  // No tick while the step runs: it may run a nested dialog.
  host().KillTimer(kScriptTimer);
  steps_[step](*this);
  host().SetTimer(kScriptTimer, 1);
  if (stay_) {
    ++stayedTicks_;
  } else {
    next_ = step + 1;
    stayedTicks_ = 0;
  }
}

void ScriptedDialog::OnDestroy() {
  log.push_back(std::string("destroy") + (::IsWindow(window()) ? " window" : ""));
}

void ScriptedDialog::OnContextMenu(Point screenPoint) { log.push_back("context " + PointText(screenPoint)); }

bool ScriptedDialog::OnCommand(int id) {
  log.push_back("command " + std::to_string(id));
  return true;
}

bool ScriptedDialog::OnKeyDown(int virtualKey, KeyModifiers modifiers) {
  log.push_back("key " + std::to_string(virtualKey) + (modifiers.shift ? " shift" : ""));
  return keysHandled;
}
