#include "common/image_slots.h"

#include <cstdio>
#include <new>

#include "base/file_names.h"
#include "common/image_painting.h"
#include "common/picture_file.h"

ImageSlots::ImageSlots(int slotCount)
    : images_(static_cast<std::size_t>(std::max(slotCount, 0))),
      palettes_(static_cast<std::size_t>(std::max(slotCount, 0))) {}

void ImageSlots::setScreenDC(DeviceContext* screenDC) {
  screenDC_ = screenDC;
  screenHandle_ = screenDC ? screenDC->Handle() : 0;
}

void ImageSlots::setPaintLog(std::function<void(const std::string&)> log) { paintLog_ = std::move(log); }

bool ImageSlots::validSlot(int slot) const { return slot >= 0 && slot < slotCount(); }

const DibImage* ImageSlots::image(int slot) const {
  if (!validSlot(slot)) return nullptr;
  settle(slot);
  return images_[slot].get();
}

const Palette* ImageSlots::palette(int slot) const {
  if (!validSlot(slot)) return nullptr;
  settle(slot);
  return palettes_[slot].get();
}

void ImageSlots::setDeferred(DeferredPictures* deferred) {
  deferred_ = deferred;
  asked_.assign(images_.size(), false);
}

void ImageSlots::settle(int slot) const {
  if (!deferred_ || asked_[slot]) return;
  asked_[slot] = true;
  std::optional<Expected<DibImage, BitmapProblem>> read = deferred_->take(slot);
  if (read) fill(std::move(*read), slot);
}

bool ImageSlots::loadImage(const std::string& path, int slot) {
  paintSlot_ = slot;
  const Expected<PictureFile, BitmapProblem> file = PictureFile::Open(ResolveFileName(path));
  if (!file) return false;
  return loadImageFrom(*file, slot);
}

bool ImageSlots::loadImageFrom(const ByteSource& file, int slot) {
  paintSlot_ = slot;
  if (!validSlot(slot)) return false;
  return storeRead(readBitmapFile(file), slot);
}

bool ImageSlots::storeRead(Expected<DibImage, BitmapProblem> read, int slot) {
  paintSlot_ = slot;
  return validSlot(slot) && fill(std::move(read), slot);
}

bool ImageSlots::fill(Expected<DibImage, BitmapProblem> read, int slot) const {
  std::unique_ptr<DibImage>& image = images_[slot];
  // A fault of the file layer empties the picture but keeps the palette; a
  // short read or a file that is no picture only yields no picture.
  if (!read && read.error() == BitmapProblem::ReadFault) {
    image.reset();
    return false;
  }
  try {
    image = read ? std::make_unique<DibImage>(std::move(*read)) : nullptr;
  } catch (const std::bad_alloc&) {
    image.reset();
  }
  makePalette(slot);
  return image != nullptr;
}

void ImageSlots::makeSlotPalette() {
  if (validSlot(paintSlot_)) makePalette(paintSlot_);
}

void ImageSlots::makePalette(int slot) const {
  std::unique_ptr<Palette>& palette = palettes_[slot];
  std::unique_ptr<DibImage>& image = images_[slot];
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
