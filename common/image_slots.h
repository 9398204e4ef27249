#pragma once
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/dib_image.h"
#include "platform/device_context.h"
#include "platform/geometry.h"
#include "platform/palette.h"

// What realising a slot's palette came to. The slots only report it; the
// dialog tells the user (kSelectPaletteFailedMessage) and repaints.
struct PaletteRealization {
  bool selectFailed = false;         // the context refused the palette
  bool systemColorsChanged = false;  // the picture must be drawn again
};

// The text the dialogs show when a palette cannot be selected, as written.
inline constexpr const char kSelectPaletteFailedMessage[] = "SelectPallete failed";

// The numbered picture slots of a main dialog, each with the palette made
// from its picture, and the painting through the dialog's one context.
class ImageSlots {
 public:
  explicit ImageSlots(int slotCount);

  // The dialog's client-area context; paints through any other are ignored.
  void setScreenDC(DeviceContext* screenDC);
  // Called with one line per paint request when set (the player's log).
  void setPaintLog(std::function<void(const std::string&)> log);

  // Reads a bitmap file into the slot and makes its palette; true when the
  // slot holds a picture afterwards. The name resolves like every name
  // written on Windows (backslashes, letter case).
  bool loadImage(const std::string& path, int slot);
  // The same from a stream opened in binary mode, after the open of
  // loadImage. The stream raises on badbit from here on: a read fault then
  // empties the slot's picture, keeps its palette and gives false.
  bool loadImageFrom(std::istream& file, int slot);
  void makeSlotPalette();
  [[nodiscard]] PaletteRealization realizeSlotPalette(DeviceContext& dc);
  // Paints the rectangle of the slot after realising its palette; the
  // picture is drawn even when the palette could not be selected.
  [[nodiscard]] PaletteRealization paintImageRegion(const Rect& rect, DeviceContext& dc, int slot);
  // WM_QUERYNEWPALETTE: realises the palette of paintSlot through the
  // screen context (the window's own, `windowDC`, before there is one).
  [[nodiscard]] PaletteRealization queryNewPalette(DeviceContext& windowDC);
  // WM_DESTROY: every slot's palette deleted.
  void deletePalettes();

  int slotCount() const { return static_cast<int>(images_.size()); }
  int paintSlot() const { return paintSlot_; }
  int imageWidth() const { return imageWidth_; }
  int imageHeight() const { return imageHeight_; }
  bool hasImageSize() const { return hasImageSize_; }
  const DibImage* image(int slot) const;
  const Palette* palette(int slot) const;

 private:
  bool validSlot(int slot) const;

  std::vector<std::unique_ptr<DibImage>> images_;
  std::vector<std::unique_ptr<Palette>> palettes_;
  int paintSlot_ = 0;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  bool hasImageSize_ = false;
  DeviceContext* screenDC_ = nullptr;
  std::uint32_t screenHandle_ = 0;
  std::function<void(const std::string&)> paintLog_;
};
