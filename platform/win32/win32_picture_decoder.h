#pragma once
#include "platform/picture_decoder.h"

// The system's imaging component (WIC), which reads PNG and JPEG.
class Win32PictureDecoder : public PictureDecoder {
 public:
  std::optional<RgbPicture> DecodePicture(const std::string& path, int largestSide) override;
};
