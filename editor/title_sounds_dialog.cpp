#include "editor/title_sounds_dialog.h"

TitleSoundsDialog::TitleSoundsDialog(Platform& platform, Dialog* parent) : Dialog(platform, kTemplateId, parent) {}

void TitleSoundsDialog::DoDataExchange(DataExchange& exchange) {
  exchange.Text(IDC_MENU_CHANGE_SOUND, menuChangeSound, kSoundLimit);
  exchange.Text(IDC_PASS_OVER_SOUND, passOverSound, kSoundLimit);
  exchange.Text(IDC_SELECT_SOUND, selectSound, kSoundLimit);
  exchange.Text(IDC_TITLE, titleText, kTitleLimit);
}
