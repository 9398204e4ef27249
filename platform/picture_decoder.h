#pragma once
#include <optional>
#include <string>

#include "base/rgb_picture.h"

// Reads pictures of the formats authors have (PNG, JPEG) into plain
// pixels, so that the editor can store them as the BMPs the player reads.
// Transparency is dropped: a BMP has none.
class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  // The picture in the file; none when it cannot be read or decoded, or is
  // larger than `largestSide` on either side.
  virtual std::optional<RgbPicture> DecodePicture(const std::string& path, int largestSide) = 0;
};
