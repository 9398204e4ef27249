#include "platform/qt/qt_picture_decoder.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

std::optional<RgbPicture> QtPictureDecoder::DecodePicture(const std::string& path, int largestSide) {
  QImageReader reader(QFile::decodeName(QByteArray::fromStdString(path)));
  // The size from the header, checked before any pixel is allocated.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > largestSide || size.height() > largestSide) return std::nullopt;
  // The picture as its file stores it, without a turn from its metadata:
  // the BMP shows what the file's rows hold.
  reader.setAutoTransform(false);
  const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  RgbPicture picture;
  picture.width = image.width();
  picture.height = image.height();
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(row[x] & 0xffffffu);
  }
  return picture;
}
