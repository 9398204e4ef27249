#include "platform/dialog.h"

#include "base/utf8_text.h"
#include "platform/application.h"
#include "platform/message_boxes.h"

Dialog::Dialog(Platform& platform, int templateId, Dialog* parent)
    : platform_(platform),
      templateId_(templateId),
      host_(platform.windows.CreateDialogHost(templateId, parent ? &parent->host() : nullptr)) {}

Dialog::~Dialog() = default;

int Dialog::DoModal() { return host_->RunModal(*this); }

void Dialog::EndDialog(int result) { host_->EndDialog(result); }

bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange exchange(*this, saveAndValidate);
  DoDataExchange(exchange);
  return !exchange.failed();
}

void Dialog::DispatchCommand(int id) {
  if (OnCommand(id)) return;
  if (Application* app = Application::Current()) app->OnCommand(id);
}

void Dialog::ExecuteCommand(int id) {
  if (id == kIdOk)
    OnOK();
  else if (id == kIdCancel)
    OnCancel();
  else
    DispatchCommand(id);
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kIdOk);
}

void Dialog::OnCancel() { EndDialog(kIdCancel); }
void Dialog::OnClose() { OnCancel(); }
bool Dialog::OnEraseBkgnd() { return false; }
void Dialog::OnPaint() {}
std::uintptr_t Dialog::OnQueryDragIcon() { return 0; }
void Dialog::OnMouseMove(Point) {}
void Dialog::OnLButtonDown(Point) {}
void Dialog::OnLButtonUp(Point) {}
void Dialog::OnLButtonDblClk(Point point) { OnLButtonDown(point); }
void Dialog::OnActivate(std::uint32_t) {}
void Dialog::OnTimer(int) {}
void Dialog::OnDestroy() {}
bool Dialog::OnQueryNewPalette() { return false; }
void Dialog::OnContextMenu(Point) {}
bool Dialog::OnCommand(int) { return false; }
bool Dialog::OnKeyDown(int, KeyModifiers) { return false; }

void DataExchange::Text(int id, std::string& value) {
  if (failed_) return;
  if (saving_)
    value = dialog_.controls().GetItemText(id);
  else
    dialog_.controls().SetItemText(id, value);
}

void DataExchange::Text(int id, std::string& value, int maxChars) {
  if (failed_) return;
  DialogControls& controls = dialog_.controls();
  if (!saving_) {
    controls.SetItemText(id, value);
    controls.LimitText(id, maxChars);
    return;
  }
  std::string text = controls.GetItemText(id);
  if (TextLength(text) > static_cast<std::size_t>(maxChars)) {
    dialog_.platform().messages.ShowMessageBox(
        "Please enter no more than " + std::to_string(maxChars) + " characters.", kMessageBoxOk);
    controls.FocusAndSelectAll(id);
    failed_ = true;
    return;
  }
  value = std::move(text);
}

void DataExchange::Check(int id, int& value) {
  if (failed_) return;
  if (saving_)
    value = dialog_.controls().GetCheck(id);
  else
    dialog_.controls().SetCheck(id, value);
}
