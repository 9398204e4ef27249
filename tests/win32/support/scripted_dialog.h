#pragma once
// Shared by the tests of the Win32 layer: one platform of the layer for the
// whole test program, with the test's own templates beside the programs',
// and a dialog that logs every handler call and runs a script inside its
// modal run, one step per tick of a timer of its own, so that what a step
// posted has been handled when the next one runs. The tests need Wine's
// window system (a display).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/platform.h"
#include "platform/win32/win32_dialog_host.h"

// Test templates: an empty picture window, and one with a control of
// every kind.
inline constexpr int kPictureTemplate = 9001;
inline constexpr int kControlsTemplate = 9002;
inline constexpr int kTestMenu = 9003;
// Controls of kControlsTemplate.
inline constexpr int kEditId = 1101;
inline constexpr int kCheckId = 1102;
inline constexpr int kFirstRadioId = 1103;  // three radio buttons, then a second group of two
inline constexpr int kSecondGroupRadioId = 1106;
inline constexpr int kListId = 1108;
inline constexpr int kOtherButtonId = 1109;

// The platform of the layer, for every dialog of the test program.
Platform& TestPlatform();

// What a modal run ends with when its script did not end it.
inline constexpr int kIdAbort = 3;

class ScriptedDialog;
using ScriptStep = std::function<void(ScriptedDialog&)>;

class ScriptedDialog : public Dialog {
 public:
  ScriptedDialog(int templateId, std::vector<ScriptStep> steps, Dialog* parent = nullptr);

  HWND window() { return static_cast<Win32DialogHost&>(host()).window(); }
  // Whether a line of the log is exactly `line`.
  bool Logged(const std::string& line) const;
  // Called by a step: the same step runs again at the next tick (a step
  // that waits for something), at most about five seconds of ticks.
  void StayOnThisStep() { stay_ = true; }

  std::vector<std::string> log;
  // Runs inside OnInitDialog, before the script's timer starts.
  ScriptStep onInit;
  // What OnEraseBkgnd answers, after running `onErase` when set.
  bool eraseHandled = false;
  ScriptStep onErase;
  // What OnKeyDown answers.
  bool keysHandled = false;

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;
  bool OnEraseBkgnd() override;
  void OnPaint() override;
  void OnMouseMove(Point point) override;
  void OnLButtonDown(Point point) override;
  void OnLButtonUp(Point point) override;
  void OnActivate(std::uint32_t state) override;
  void OnTimer(int id) override;
  void OnDestroy() override;
  void OnContextMenu(Point screenPoint) override;
  bool OnCommand(int id) override;
  bool OnKeyDown(int virtualKey, KeyModifiers modifiers) override;

 private:
  static constexpr int kScriptTimer = 77;
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  bool stay_ = false;
  int stayedTicks_ = 0;
};
