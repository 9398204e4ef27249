#pragma once
#include "platform/picture_decoder.h"

// Qt's image readers: PNG built in, JPEG through Qt's image format plugin.
class QtPictureDecoder : public PictureDecoder {
 public:
  std::optional<RgbPicture> DecodePicture(const std::string& path, int largestSide) override;
};
