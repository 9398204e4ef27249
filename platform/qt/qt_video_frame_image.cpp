#include "platform/qt/qt_video_frame_image.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>

namespace {

// How much of U and V goes into red, green and blue.
struct ColourWeights {
  float redFromV;
  float greenFromU;
  float greenFromV;
  float blueFromU;
};

constexpr ColourWeights kBt601{1.402f, -0.344136f, -0.714136f, 1.772f};
constexpr ColourWeights kBt709{1.5748f, -0.187324f, -0.468124f, 1.8556f};

int ClampToByte(float value) { return std::clamp(static_cast<int>(value + 0.5f), 0, 255); }

// The mapped planes hold at least `rows` lines of `columns` bytes each.
bool PlanesCover(const QVideoFrame& frame, int width, int height) {
  const int chromaWidth = (width + 1) / 2;
  for (int plane = 0; plane < 3; ++plane) {
    const int columns = plane == 0 ? width : chromaWidth;
    const qsizetype stride = frame.bytesPerLine(plane);
    if (frame.bits(plane) == nullptr || stride < columns) return false;
    if (static_cast<qsizetype>(frame.mappedBytes(plane)) < stride * (height - 1) + columns) return false;
  }
  return true;
}

// Planar 4:2:2: a luma plane and two chroma planes of half the width and
// the full height.
QImage ConvertPlanar422(QVideoFrame frame) {
  if (!frame.map(QVideoFrame::ReadOnly)) return {};
  const int width = frame.width();
  const int height = frame.height();
  if (frame.planeCount() != 3 || width <= 0 || height <= 0 || !PlanesCover(frame, width, height)) {
    frame.unmap();
    return {};
  }
  const QVideoFrameFormat format = frame.surfaceFormat();
  const ColourWeights weights = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709 ? kBt709 : kBt601;
  // Video range keeps luma in 16..235 and chroma in 16..240.
  const bool fullRange = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
  const float lumaScale = fullRange ? 1.0f : 255.0f / 219.0f;
  const float lumaOffset = fullRange ? 0.0f : 16.0f;
  const float chromaScale = fullRange ? 1.0f : 255.0f / 224.0f;

  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const uchar* luma = frame.bits(0) + y * frame.bytesPerLine(0);
    const uchar* blueDifference = frame.bits(1) + y * frame.bytesPerLine(1);
    const uchar* redDifference = frame.bits(2) + y * frame.bytesPerLine(2);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const float l = (luma[x] - lumaOffset) * lumaScale;
      const float u = (blueDifference[x / 2] - 128.0f) * chromaScale;
      const float v = (redDifference[x / 2] - 128.0f) * chromaScale;
      out[x] =
          qRgb(ClampToByte(l + weights.redFromV * v), ClampToByte(l + weights.greenFromU * u + weights.greenFromV * v),
               ClampToByte(l + weights.blueFromU * u));
    }
  }
  frame.unmap();
  return image;
}

}  // namespace

QImage FrameToImage(const QVideoFrame& frame) {
  if (!frame.isValid()) return {};
  if (frame.pixelFormat() == QVideoFrameFormat::Format_YUV422P) return ConvertPlanar422(frame);
  return frame.toImage();
}
