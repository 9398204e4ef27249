#include "editor/avi_properties_dialog.h"

AviPropertiesDialog::AviPropertiesDialog(Platform& platform, Dialog* parent)
    : Dialog(platform, kTemplateId, parent) {}

void AviPropertiesDialog::DoDataExchange(DataExchange& exchange) {
  exchange.Check(IDC_PLAY_BAR, videoPlayBar);
  exchange.Text(IDC_VIDEO_FILE1, videoFiles[0]);
  exchange.Text(IDC_VIDEO_FILE10, videoFiles[9]);
  for (int menu = 2; menu <= 9; ++menu) exchange.Text(IDC_VIDEO_FILE2 + (menu - 2), videoFiles[menu - 1]);
}

std::array<std::pair<int, int*>, 8> AviPropertiesDialog::radioButtons() {
  return {{
      {IDC_STYLE_PAUSE, &stylePause},
      {IDC_STYLE_STOP, &styleStop},
      {IDC_STYLE_CONTINUE, &styleContinue},
      {IDC_ALIGN_TOP, &alignTop},
      {IDC_ALIGN_LEFT, &alignLeft},
      {IDC_ALIGN_CENTER, &alignCenter},
      {IDC_ALIGN_RIGHT, &alignRight},
      {IDC_ALIGN_BOTTOM, &alignBottom},
  }};
}

bool AviPropertiesDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  for (auto [id, flag] : radioButtons()) controls().SetCheck(id, *flag);
  return true;
}

void AviPropertiesDialog::OnOK() {
  for (auto [id, flag] : radioButtons()) *flag = controls().GetCheck(id);
  Dialog::OnOK();
}
