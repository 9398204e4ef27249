#pragma once
#include <cstdint>

#include "base/device_context.h"
#include "common/image_slots.h"
#include "platform/dialog.h"
#include "resources/resources.h"

// What the player's and the editor's main windows do alike: each paints
// the pictures of its image slots through the one client-area context
// screenDC, tells the user what realising a palette came to, answers
// WM_QUERYNEWPALETTE with the palette of the slot painted last and draws
// the program's icon while minimised.
class PictureDialog : public Dialog {
 public:
  // Dialog::OnInitDialog, then the icon set and screenDC obtained and
  // handed to the slots.
  bool OnInitDialog() override;
  // Draws the icon in the middle of the client area while minimised.
  void OnPaint() override;
  std::uintptr_t OnQueryDragIcon() override;
  bool OnQueryNewPalette() override;

  // State, public so that tests can look at it as the handlers leave it.
  int icon = IDR_MAINFRAME;
  DeviceContext* screenDC = nullptr;

 protected:
  // `images`: the derived window's slots, used once it is constructed.
  PictureDialog(Platform& platform, int templateId, ImageSlots& images);
  // The slots report what realising a palette came to; the window tells it.
  void showPaletteRealization(const PaletteRealization& realization);

 private:
  ImageSlots& slots_;
};
