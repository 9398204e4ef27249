#include "common/image_slots.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>

#include "common/image_painting.h"
#include "platform/file_names.h"

ImageSlots::ImageSlots(int slotCount)
    : images_(static_cast<std::size_t>(std::max(slotCount, 0))),
      palettes_(static_cast<std::size_t>(std::max(slotCount, 0))) {}

void ImageSlots::setScreenDC(DeviceContext* screenDC) {
  screenDC_ = screenDC;
  screenHandle_ = screenDC ? screenDC->Handle() : 0;
}

void ImageSlots::setPaintLog(std::function<void(const std::string&)> log) { paintLog_ = std::move(log); }

bool ImageSlots::validSlot(int slot) const { return slot >= 0 && slot < slotCount(); }

const DibImage* ImageSlots::image(int slot) const { return validSlot(slot) ? images_[slot].get() : nullptr; }

const Palette* ImageSlots::palette(int slot) const { return validSlot(slot) ? palettes_[slot].get() : nullptr; }

bool ImageSlots::loadImage(const std::string& path, int slot) {
  paintSlot_ = slot;
  const std::string resolved = ResolveFileName(path);
  // A folder cannot be opened as a file on the programs' home platform.
  std::error_code error;
  if (std::filesystem::is_directory(resolved, error)) return false;
  std::ifstream file(resolved, std::ios::binary);
  if (!file.is_open()) return false;
  return loadImageFrom(file, slot);
}

bool ImageSlots::loadImageFrom(std::istream& file, int slot) {
  paintSlot_ = slot;
  if (!validSlot(slot)) return false;
  // A read fault of the file layer empties the slot's image but keeps its
  // palette; a short read is no fault and only yields no image.
  try {
    file.exceptions(std::ios::badbit);
    std::optional<DibImage> read = readBitmapFile(file);
    images_[slot] = read ? std::make_unique<DibImage>(std::move(*read)) : nullptr;
  } catch (const std::ios::failure&) {
    images_[slot].reset();
    return false;
  }
  makeSlotPalette();
  return images_[slot] != nullptr;
}

void ImageSlots::makeSlotPalette() {
  if (!validSlot(paintSlot_)) return;
  std::unique_ptr<Palette>& palette = palettes_[paintSlot_];
  std::unique_ptr<DibImage>& image = images_[paintSlot_];
  palette.reset();
  if (!image) return;
  std::unique_ptr<Palette> made;
  try {
    made = std::make_unique<Palette>();
  } catch (const std::bad_alloc&) {
    image.reset();  // no palette object to be had: the picture goes too
    return;
  }
  if (createPaletteFromDib(image.get(), *made)) palette = std::move(made);
}

PaletteRealization ImageSlots::realizeSlotPalette(DeviceContext& dc) {
  const Palette* slotPalette = palette(paintSlot_);
  if (!slotPalette) return {};
  const std::optional<const Palette*> previous = dc.SelectPalette(slotPalette, false);
  if (!previous) return {.selectFailed = true};
  dc.RealizePalette();
  dc.SelectPalette(*previous, true);
  return {};
}

PaletteRealization ImageSlots::paintImageRegion(const Rect& rect, DeviceContext& dc, int slot) {
  paintSlot_ = slot;
  // Logged before the context test, so that every request shows.
  if (paintLog_) {
    char line[96];
    std::snprintf(line, sizeof line, "dc = %u, rect = %d,%d,%d,%d\n", static_cast<unsigned>(dc.Handle()), rect.left,
                  rect.top, rect.right, rect.bottom);
    paintLog_(line);
  }
  if (&dc != screenDC_ || dc.Handle() != screenHandle_) return {};
  const PaletteRealization realization = realizeSlotPalette(dc);
  const DibImage* slotImage = image(slot);
  if (!slotImage) return realization;
  imageWidth_ = pixelWidth(*slotImage);
  imageHeight_ = pixelHeight(*slotImage);
  hasImageSize_ = true;
  blitImageRegion(dc, rect, slotImage, imageHeight_, palette(slot));
  return realization;
}

PaletteRealization ImageSlots::queryNewPalette(DeviceContext& windowDC) {
  const Palette* slotPalette = palette(paintSlot_);
  if (!slotPalette) return {};
  DeviceContext& dc = screenDC_ ? *screenDC_ : windowDC;
  const std::optional<const Palette*> previous = dc.SelectPalette(slotPalette, false);
  if (!previous) return {.selectFailed = true};
  // Only a change of system colours needs the picture drawn again.
  const PaletteRealization realization{.systemColorsChanged = dc.RealizePalette() > 0};
  dc.SelectPalette(*previous, true);
  dc.RealizePalette();
  return realization;
}

void ImageSlots::deletePalettes() {
  for (std::unique_ptr<Palette>& palette : palettes_) palette.reset();
}
