#include "editor/highlight_actions_dialog.h"

#include "common/project_format.h"

HighlightActionsDialog::HighlightActionsDialog(Platform& platform, Dialog* parent)
    : Dialog(platform, kTemplateId, parent) {}

void HighlightActionsDialog::DoDataExchange(DataExchange& exchange) {
  exchange.Check(IDC_QUIT_AFTER_EXECUTE, quitFlag);
}

bool HighlightActionsDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  // Appended at the end, so the list's sorted style leaves them in numeric
  // order.
  for (int menu = 1; menu <= kMenuCount; ++menu) controls().AppendListEntry(IDC_GOTO_MENU, "menu" + std::to_string(menu));
  if (listIndex >= 0) controls().SetListSelection(IDC_GOTO_MENU, listIndex);
  if (!exeText.empty()) controls().SetItemText(IDC_EXECUTABLE, exeText);
  return true;
}

void HighlightActionsDialog::OnOK() {
  exeText = controls().GetItemText(IDC_EXECUTABLE);
  menuText = controls().GetListSelectionText(IDC_GOTO_MENU);
  Dialog::OnOK();
}

std::string HighlightActionsDialog::Action() const { return menuText.empty() ? exeText : "_" + menuText; }
