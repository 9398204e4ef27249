#include "shared/picture_dialog.h"

#include "platform/message_boxes.h"
#include "platform/system_info.h"

PictureDialog::PictureDialog(Platform& platform, int templateId, ImageSlots& images)
    : Dialog(platform, templateId), slots_(images) {}

bool PictureDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  host().SetIcon(icon, true);
  host().SetIcon(icon, false);
  screenDC = &host().GetDC();
  slots_.setScreenDC(screenDC);
  return true;
}

void PictureDialog::OnPaint() {
  if (!host().IsIconic()) return;
  SystemInfo& system = platform().system;
  const int iconWidth = system.GetSystemMetrics(kMetricIconWidth);
  const int iconHeight = system.GetSystemMetrics(kMetricIconHeight);
  const Rect client = host().GetClientRect();
  const int x = (client.right - client.left - iconWidth + 1) / 2;
  const int y = (client.bottom - client.top - iconHeight + 1) / 2;
  host().DrawIcon(x, y);
}

std::uintptr_t PictureDialog::OnQueryDragIcon() { return static_cast<std::uintptr_t>(icon); }

bool PictureDialog::OnQueryNewPalette() {
  showPaletteRealization(slots_.queryNewPalette(host().GetDC()));
  return true;
}

void PictureDialog::showPaletteRealization(const PaletteRealization& realization) {
  if (realization.selectFailed) platform().messages.ShowMessageBox(kSelectPaletteFailedMessage, kMessageBoxOk);
  if (realization.systemColorsChanged) host().InvalidateRect(true);
}
