#include "platform/qt/qt_video_frame_image.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Where a layout keeps its samples: the plane and byte offset of luma and
// of each chroma sample, the byte steps between neighbouring samples, and
// how many pixels and rows share one chroma sample (as powers of two).
struct Layout {
  int lumaPlane, lumaOffset, lumaStep;
  int bluePlane, blueOffset, redPlane, redOffset, chromaStep;
  int chromaColumnShift, chromaRowShift;
};

std::optional<Layout> LayoutOf(QVideoFrameFormat::PixelFormat format) {
  using Format = QVideoFrameFormat;
  switch (format) {
    case Format::Format_YUV420P: return Layout{0, 0, 1, 1, 0, 2, 0, 1, 1, 1};
    case Format::Format_YV12:    return Layout{0, 0, 1, 2, 0, 1, 0, 1, 1, 1};
    case Format::Format_YUV422P: return Layout{0, 0, 1, 1, 0, 2, 0, 1, 1, 0};
    case Format::Format_NV12:    return Layout{0, 0, 1, 1, 0, 1, 1, 2, 1, 1};
    case Format::Format_NV21:    return Layout{0, 0, 1, 1, 1, 1, 0, 2, 1, 1};
    case Format::Format_UYVY:    return Layout{0, 1, 2, 0, 0, 0, 2, 4, 1, 0};
    case Format::Format_YUYV:    return Layout{0, 0, 2, 0, 1, 0, 3, 4, 1, 0};
    case Format::Format_AYUV:
    case Format::Format_AYUV_Premultiplied:
                                 return Layout{0, 1, 4, 0, 2, 0, 3, 4, 0, 0};
    default: return std::nullopt;
  }
}

// The weights of one colour space and range in 16.16 fixed point, so that
// a pixel is a few integer multiplications that the compiler vectorises.
struct ColourWeights {
  int lumaScale, lumaOffset;
  int redFromV, greenFromU, greenFromV, blueFromU;
};

ColourWeights MakeWeights(bool bt709, bool fullRange) {
  // How much of U and V goes into red, green and blue.
  const double redFromV = bt709 ? 1.5748 : 1.402;
  const double greenFromU = bt709 ? -0.187324 : -0.344136;
  const double greenFromV = bt709 ? -0.468124 : -0.714136;
  const double blueFromU = bt709 ? 1.8556 : 1.772;
  // Video range keeps luma in 16..235 and chroma in 16..240.
  const double lumaScale = fullRange ? 1.0 : 255.0 / 219.0;
  const double chromaScale = fullRange ? 1.0 : 255.0 / 224.0;
  const auto fixed = [](double value) { return static_cast<int>(std::lround(value * 65536.0)); };
  return ColourWeights{fixed(lumaScale),
                       fullRange ? 0 : 16,
                       fixed(redFromV * chromaScale),
                       fixed(greenFromU * chromaScale),
                       fixed(greenFromV * chromaScale),
                       fixed(blueFromU * chromaScale)};
}

const ColourWeights& WeightsFor(const QVideoFrameFormat& format) {
  static const std::array<ColourWeights, 4> weights = {MakeWeights(false, false), MakeWeights(false, true),
                                                       MakeWeights(true, false), MakeWeights(true, true)};
  const bool bt709 = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709;
  const bool fullRange = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
  return weights[(bt709 ? 2 : 0) + (fullRange ? 1 : 0)];
}

inline unsigned Channel(int fixed) {
  const int value = fixed >> 16;
  return static_cast<unsigned>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// One row; the steps are constants of the layout so that the loop
// vectorises.
template <int LumaStep, int ChromaStep, int ChromaShift>
[[gnu::always_inline]] inline void ConvertRow(const uchar* luma, const uchar* blue, const uchar* red, int width,
                                              const ColourWeights& weights, QRgb* out) {
  for (int x = 0; x < width; ++x) {
    const int chroma = (x >> ChromaShift) * ChromaStep;
    // Half a unit of rounding rides on luma, which every channel adds.
    const int l = (luma[x * LumaStep] - weights.lumaOffset) * weights.lumaScale + 32768;
    const int u = blue[chroma] - 128;
    const int v = red[chroma] - 128;
    out[x] = 0xff000000u | Channel(l + weights.redFromV * v) << 16 |
             Channel(l + weights.greenFromU * u + weights.greenFromV * v) << 8 | Channel(l + weights.blueFromU * u);
  }
}

using RowConverter = void (*)(const uchar*, const uchar*, const uchar*, int, const ColourWeights&, QRgb*);

// Wider vector instructions where the processor has them. The loader picks
// a clone through a resolver it runs before ThreadSanitizer's runtime is
// up, which the sanitizer's instrumentation of the resolver does not
// survive: a build under it has the default version only.
#if defined(__SANITIZE_THREAD__)
#define MENURUN_WIDER_VECTORS
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MENURUN_WIDER_VECTORS
#endif
#endif
#ifndef MENURUN_WIDER_VECTORS
#define MENURUN_WIDER_VECTORS [[gnu::target_clones("avx2", "default")]]
#endif
#define MENURUN_ROW_CONVERTER(name, lumaStep, chromaStep, chromaShift)                                      \
  MENURUN_WIDER_VECTORS void name(const uchar* luma, const uchar* blue, const uchar* red, int width,      \
                                  const ColourWeights& weights, QRgb* out) {                             \
    ConvertRow<lumaStep, chromaStep, chromaShift>(luma, blue, red, width, weights, out);                 \
  }
MENURUN_ROW_CONVERTER(ConvertPlanarRow, 1, 1, 1)
MENURUN_ROW_CONVERTER(ConvertSemiPlanarRow, 1, 2, 1)
MENURUN_ROW_CONVERTER(ConvertPackedPairRow, 2, 4, 1)
MENURUN_ROW_CONVERTER(ConvertPackedRow, 4, 4, 0)
#undef MENURUN_ROW_CONVERTER
#undef MENURUN_WIDER_VECTORS

RowConverter RowConverterFor(const Layout& layout) {
  if (layout.lumaStep == 1 && layout.chromaStep == 1) return ConvertPlanarRow;
  if (layout.lumaStep == 1 && layout.chromaStep == 2) return ConvertSemiPlanarRow;
  if (layout.lumaStep == 2) return ConvertPackedPairRow;
  if (layout.lumaStep == 4) return ConvertPackedRow;
  return nullptr;
}

// The bytes a plane needs for `rows` lines whose last sample starts at
// `lastByte` of its line.
bool PlaneCovers(const QVideoFrame& frame, int plane, int rows, qsizetype lastByte) {
  const qsizetype stride = frame.bytesPerLine(plane);
  if (frame.bits(plane) == nullptr || stride <= lastByte) return false;
  return static_cast<qsizetype>(frame.mappedBytes(plane)) >= stride * (rows - 1) + lastByte + 1;
}

bool SamplesCovered(const QVideoFrame& frame, const Layout& layout, int width, int height) {
  const int chromaColumns = ((width - 1) >> layout.chromaColumnShift) + 1;
  const int chromaRows = ((height - 1) >> layout.chromaRowShift) + 1;
  const qsizetype lastChroma = static_cast<qsizetype>(chromaColumns - 1) * layout.chromaStep;
  return layout.lumaPlane < frame.planeCount() && layout.bluePlane < frame.planeCount() &&
         layout.redPlane < frame.planeCount() &&
         PlaneCovers(frame, layout.lumaPlane, height,
                     static_cast<qsizetype>(width - 1) * layout.lumaStep + layout.lumaOffset) &&
         PlaneCovers(frame, layout.bluePlane, chromaRows, lastChroma + layout.blueOffset) &&
         PlaneCovers(frame, layout.redPlane, chromaRows, lastChroma + layout.redOffset);
}

// The YUV layouts that decoders give, converted with integer arithmetic: Qt's
// own conversion may set up a GPU context per thread for it, and reads past
// the buffer of planar 4:2:2 in Qt 6.4.
QImage ConvertYuv(QVideoFrame frame, const Layout& layout) {
  const RowConverter convertRow = RowConverterFor(layout);
  if (convertRow == nullptr || !frame.map(QVideoFrame::ReadOnly)) return {};
  const int width = frame.width();
  const int height = frame.height();
  if (width <= 0 || height <= 0 || !SamplesCovered(frame, layout, width, height)) {
    frame.unmap();
    return {};
  }
  const ColourWeights& weights = WeightsFor(frame.surfaceFormat());
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) {
    frame.unmap();
    return {};
  }
  for (int y = 0; y < height; ++y) {
    const int chromaRow = y >> layout.chromaRowShift;
    const uchar* luma = frame.bits(layout.lumaPlane) + y * frame.bytesPerLine(layout.lumaPlane) + layout.lumaOffset;
    const uchar* blue =
        frame.bits(layout.bluePlane) + chromaRow * frame.bytesPerLine(layout.bluePlane) + layout.blueOffset;
    const uchar* red = frame.bits(layout.redPlane) + chromaRow * frame.bytesPerLine(layout.redPlane) + layout.redOffset;
    convertRow(luma, blue, red, width, weights, reinterpret_cast<QRgb*>(image.scanLine(y)));
  }
  frame.unmap();
  return image;
}

}  // namespace

QImage FrameToImage(const QVideoFrame& frame) {
  if (!frame.isValid()) return {};
  if (const std::optional<Layout> layout = LayoutOf(frame.pixelFormat())) return ConvertYuv(frame, *layout);
  return frame.toImage();
}
