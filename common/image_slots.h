#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/device_context.h"
#include "base/geometry.h"
#include "base/palette.h"
#include "common/bitmap_problem.h"
#include "common/byte_source.h"
#include "common/dib_image.h"
#include "common/expected.h"

// What realising a slot's palette came to. The slots only report it; the
// dialog tells the user (kSelectPaletteFailedMessage) and repaints.
struct PaletteRealization {
  bool selectFailed = false;         // the context refused the palette
  bool systemColorsChanged = false;  // the picture must be drawn again
};

// The text the dialogs show when a palette cannot be selected, as written.
inline constexpr const char kSelectPaletteFailedMessage[] = "SelectPallete failed";

// Reads of pictures put off until they are needed or read in the
// background. Called on the thread that owns the slots.
class DeferredPictures {
 public:
  virtual ~DeferredPictures() = default;
  // The read of slot when it is still to come: ready, waited for, or made
  // at once. No value when the slot has nothing to come.
  virtual std::optional<Expected<DibImage, BitmapProblem>> take(int slot) = 0;
};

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
  // written on Windows (backslashes, letter case). A file that cannot be
  // opened as a regular file leaves the slot as it was.
  [[nodiscard]] bool loadImage(const std::string& path, int slot);
  // The same from a source opened by loadImage's open.
  [[nodiscard]] bool loadImageFrom(const ByteSource& file, int slot);
  // Stores a read in the slot as a load does: a read fault empties the
  // slot's picture and keeps its palette; any other failure empties both.
  bool storeRead(Expected<DibImage, BitmapProblem> read, int slot);
  void makeSlotPalette();
  // Slots whose pictures come later; each is filled when it is first looked
  // at (painted or asked for). Not owned.
  void setDeferred(DeferredPictures* deferred);
  // Fills the slot now if its picture is still to come.
  void fetch(int slot) { (void)image(slot); }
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
  void makePalette(int slot) const;
  bool fill(Expected<DibImage, BitmapProblem> read, int slot) const;
  // Fills a slot whose picture was put off.
  void settle(int slot) const;

  // Mutable: a slot whose read was put off is filled on its first look.
  mutable std::vector<std::unique_ptr<DibImage>> images_;
  mutable std::vector<std::unique_ptr<Palette>> palettes_;
  DeferredPictures* deferred_ = nullptr;
  // Slots already asked of deferred_: each is asked once, so that later
  // looks cost no lock.
  mutable std::vector<bool> asked_;
  int paintSlot_ = 0;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  bool hasImageSize_ = false;
  DeviceContext* screenDC_ = nullptr;
  std::uint32_t screenHandle_ = 0;
  std::function<void(const std::string&)> paintLog_;
};
