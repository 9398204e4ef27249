#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/geometry.h"
#include "platform/dialog_host.h"
#include "platform/keys.h"
#include "platform/platform.h"

class DataExchange;

enum ActivationState : std::uint32_t { kActivationInactive = 0, kActivationActive = 1, kActivationClickActive = 2 };

// A modal dialog built from a template. Subclasses override the handlers of
// the window messages they handle; the defaults are the base dialog's own
// behaviour. Handlers are public so that tests can deliver messages.
class Dialog {
 public:
  Dialog(Platform& platform, int templateId, Dialog* parent = nullptr);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  int DoModal();
  void EndDialog(int result);
  // Runs DoDataExchange: from the fields into the controls (save false) or
  // back with validation (save true). False when a validation failed.
  bool UpdateData(bool saveAndValidate);
  // A command from a menu: the dialog first, then the application object.
  void DispatchCommand(int id);
  // A WM_COMMAND from the window: kIdOk and kIdCancel (Enter, Esc, the
  // dialog's buttons) are OnOK and OnCancel, every other id DispatchCommand.
  void ExecuteCommand(int id);

  virtual bool OnInitDialog();  // base: UpdateData(false), returns true
  virtual void DoDataExchange(DataExchange& exchange);
  virtual void OnOK();          // base: UpdateData(true), then EndDialog(kIdOk)
  virtual void OnCancel();      // base: EndDialog(kIdCancel)
  virtual void OnClose();       // WM_CLOSE; base: OnCancel

  virtual bool OnEraseBkgnd();  // true: the background counts as erased
  virtual void OnPaint();
  virtual std::uintptr_t OnQueryDragIcon();
  virtual void OnMouseMove(Point point);
  virtual void OnLButtonDown(Point point);
  virtual void OnLButtonUp(Point point);
  // A second press soon after the first at about the same point; base:
  // OnLButtonDown, so that a window without its own handling sees a press.
  virtual void OnLButtonDblClk(Point point);
  virtual void OnActivate(std::uint32_t state);
  virtual void OnTimer(int id);
  virtual void OnDestroy();
  virtual bool OnQueryNewPalette();
  virtual void OnContextMenu(Point screenPoint);
  virtual bool OnCommand(int id);  // true when handled
  // A key pressed in the window; true when handled. Unhandled keys get the
  // window's own handling (Enter and Esc are OK and Cancel, Tab moves the
  // focus between controls).
  virtual bool OnKeyDown(int virtualKey, KeyModifiers modifiers);

  DialogHost& host() { return *host_; }
  DialogControls& controls() { return host_->Controls(); }
  Platform& platform() { return platform_; }
  int templateId() const { return templateId_; }

 private:
  Platform& platform_;
  int templateId_;
  std::unique_ptr<DialogHost> host_;
};

// Dialog data exchange: one call per control, in the order the dialog
// declares them. After a failed validation the remaining calls do nothing.
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), saving_(saveAndValidate) {}
  bool saving() const { return saving_; }
  bool failed() const { return failed_; }

  void Text(int id, std::string& value);
  // Text with a length limit: the edit is limited when loading; a longer
  // text on saving shows "Please enter no more than %1 characters.", puts
  // the focus on the edit with its text selected and fails the exchange.
  void Text(int id, std::string& value, int maxChars);
  void Check(int id, int& value);

 private:
  Dialog& dialog_;
  bool saving_;
  bool failed_ = false;
};
