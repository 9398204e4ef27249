#include "platform/qt/qt_video_frame_image.h"

#include <gtest/gtest.h>

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/qt/media_test_support.h"

namespace {

struct Yuv {
  uchar y, u, v;
};

// A planar 4:2:2 frame two pixels wide per chroma sample: `samples` holds
// one entry per pixel pair, row by row.
QVideoFrame Planar422Frame(int width, int height, const std::vector<Yuv>& samples, QVideoFrameFormat::ColorRange range,
                           QVideoFrameFormat::ColorSpace space) {
  QVideoFrameFormat format(QSize(width, height), QVideoFrameFormat::Format_YUV422P);
  format.setColorRange(range);
  format.setColorSpace(space);
  QVideoFrame frame(format);
  if (!frame.map(QVideoFrame::WriteOnly)) return {};
  for (int y = 0; y < height; ++y) {
    for (int pair = 0; pair < width / 2; ++pair) {
      const Yuv& sample = samples.at(static_cast<std::size_t>(y * (width / 2) + pair));
      frame.bits(0)[y * frame.bytesPerLine(0) + 2 * pair] = sample.y;
      frame.bits(0)[y * frame.bytesPerLine(0) + 2 * pair + 1] = sample.y;
      frame.bits(1)[y * frame.bytesPerLine(1) + pair] = sample.u;
      frame.bits(2)[y * frame.bytesPerLine(2) + pair] = sample.v;
    }
  }
  frame.unmap();
  return frame;
}

bool Near(QRgb actual, QRgb expected) {
  return std::abs(qRed(actual) - qRed(expected)) <= 2 && std::abs(qGreen(actual) - qGreen(expected)) <= 2 &&
         std::abs(qBlue(actual) - qBlue(expected)) <= 2;
}

TEST(FrameToImageTest, ConvertsPlanar422WithItsRangeAndColourSpace) {
  using Format = QVideoFrameFormat;
  struct Case {
    const char* what;
    Yuv sample;
    Format::ColorRange range;
    Format::ColorSpace space;
    QRgb expected;
  };
  const std::vector<Case> cases = {
      {"full black", {0, 128, 128}, Format::ColorRange_Full, Format::ColorSpace_BT601, qRgb(0, 0, 0)},
      {"full white", {255, 128, 128}, Format::ColorRange_Full, Format::ColorSpace_BT601, qRgb(255, 255, 255)},
      {"full red", {76, 85, 255}, Format::ColorRange_Full, Format::ColorSpace_BT601, qRgb(254, 0, 0)},
      {"video black", {16, 128, 128}, Format::ColorRange_Video, Format::ColorSpace_BT601, qRgb(0, 0, 0)},
      {"video white", {235, 128, 128}, Format::ColorRange_Video, Format::ColorSpace_BT601, qRgb(255, 255, 255)},
      {"video red", {81, 90, 240}, Format::ColorRange_Video, Format::ColorSpace_BT601, qRgb(254, 0, 0)},
      {"video red of BT.709", {63, 102, 240}, Format::ColorRange_Video, Format::ColorSpace_BT709, qRgb(255, 0, 0)},
      {"video grey, range unknown",
       {126, 128, 128},
       Format::ColorRange_Unknown,
       Format::ColorSpace_Undefined,
       qRgb(128, 128, 128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage image = FrameToImage(Planar422Frame(2, 1, {c.sample}, c.range, c.space));
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_TRUE(Near(image.pixel(0, 0), c.expected)) << std::hex << image.pixel(0, 0);
    EXPECT_EQ(image.pixel(1, 0), image.pixel(0, 0));
  }
}

TEST(FrameToImageTest, EachRowAndPixelPairHasItsOwnChroma) {
  const Yuv red{76, 85, 255};
  const Yuv blue{29, 255, 107};
  const Yuv green{150, 44, 21};
  const Yuv white{255, 128, 128};
  const QImage image = FrameToImage(Planar422Frame(4, 2, {red, blue, green, white}, QVideoFrameFormat::ColorRange_Full,
                                                   QVideoFrameFormat::ColorSpace_BT601));
  ASSERT_EQ(image.size(), QSize(4, 2));
  const QRgb expected[2][4] = {
      {qRgb(254, 0, 0), qRgb(254, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 255)},
      {qRgb(0, 255, 1), qRgb(0, 255, 1), qRgb(255, 255, 255), qRgb(255, 255, 255)},
  };
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_TRUE(Near(image.pixel(x, y), expected[y][x])) << x << "," << y << ": " << std::hex << image.pixel(x, y);
    }
  }
}

// Writes one pixel's samples where `format` keeps them; pixels that share
// chroma get the same chroma written again.
void SetSample(QVideoFrame& frame, int x, int y, const Yuv& sample) {
  using Format = QVideoFrameFormat;
  uchar* luma = frame.bits(0) + y * frame.bytesPerLine(0);
  switch (frame.pixelFormat()) {
    case Format::Format_YUV420P:
    case Format::Format_YV12:
    case Format::Format_YUV422P: {
      const int row = frame.pixelFormat() == Format::Format_YUV422P ? y : y / 2;
      const bool swapped = frame.pixelFormat() == Format::Format_YV12;
      luma[x] = sample.y;
      frame.bits(swapped ? 2 : 1)[row * frame.bytesPerLine(1) + x / 2] = sample.u;
      frame.bits(swapped ? 1 : 2)[row * frame.bytesPerLine(2) + x / 2] = sample.v;
      break;
    }
    case Format::Format_NV12:
    case Format::Format_NV21: {
      uchar* pair = frame.bits(1) + (y / 2) * frame.bytesPerLine(1) + (x / 2) * 2;
      const bool swapped = frame.pixelFormat() == Format::Format_NV21;
      luma[x] = sample.y;
      pair[swapped ? 1 : 0] = sample.u;
      pair[swapped ? 0 : 1] = sample.v;
      break;
    }
    case Format::Format_UYVY:  // U0 Y0 V0 Y1
      luma[(x / 2) * 4 + 1 + (x % 2) * 2] = sample.y;
      luma[(x / 2) * 4] = sample.u;
      luma[(x / 2) * 4 + 2] = sample.v;
      break;
    case Format::Format_YUYV:  // Y0 U0 Y1 V0
      luma[(x / 2) * 4 + (x % 2) * 2] = sample.y;
      luma[(x / 2) * 4 + 1] = sample.u;
      luma[(x / 2) * 4 + 3] = sample.v;
      break;
    case Format::Format_AYUV:
      luma[x * 4] = 255;
      luma[x * 4 + 1] = sample.y;
      luma[x * 4 + 2] = sample.u;
      luma[x * 4 + 3] = sample.v;
      break;
    default:
      FAIL() << "no writer for format " << frame.pixelFormat();
  }
}

TEST(FrameToImageTest, ConvertsEachYuvLayoutAsQtDoes) {
  using Format = QVideoFrameFormat;
  // Blocks of 2 x 2 pixels, so that every layout's chroma sharing holds them.
  constexpr int kWidth = 6;
  constexpr int kHeight = 4;
  const Yuv red{76, 85, 255};
  const Yuv blue{29, 255, 107};
  const Yuv green{150, 44, 21};
  const Yuv white{255, 128, 128};
  const Yuv blocks[2][3] = {{red, blue, green}, {white, green, red}};
  const QRgb colours[2][3] = {{qRgb(254, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 1)},
                              {qRgb(255, 255, 255), qRgb(0, 255, 1), qRgb(254, 0, 0)}};
  for (const Format::PixelFormat pixelFormat :
       {Format::Format_YUV420P, Format::Format_YV12, Format::Format_NV12, Format::Format_NV21, Format::Format_UYVY,
        Format::Format_YUYV, Format::Format_AYUV}) {
    SCOPED_TRACE(pixelFormat);
    Format format(QSize(kWidth, kHeight), pixelFormat);
    format.setColorRange(Format::ColorRange_Full);
    format.setColorSpace(Format::ColorSpace_BT601);
    QVideoFrame frame(format);
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) SetSample(frame, x, y, blocks[y / 2][x / 2]);
    }
    frame.unmap();
    const QImage image = FrameToImage(frame);
    const QImage byQt = frame.toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    ASSERT_EQ(byQt.size(), QSize(kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        EXPECT_TRUE(Near(image.pixel(x, y), colours[y / 2][x / 2])) << x << "," << y << ": " << std::hex
                                                                    << image.pixel(x, y);
        EXPECT_TRUE(Near(image.pixel(x, y), byQt.pixel(x, y))) << x << "," << y << ": " << std::hex
                                                               << image.pixel(x, y) << " vs " << byQt.pixel(x, y);
      }
    }
  }
}

TEST(FrameToImageTest, OtherLayoutsUseQtsConversionAndInvalidFramesGiveNoPicture) {
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(qRgb(10, 200, 30));
  picture.setPixel(3, 2, qRgb(250, 5, 100));
  // Format_RGB32 lies in memory as blue, green, red, unused.
  QVideoFrame frame(QVideoFrameFormat(picture.size(), QVideoFrameFormat::Format_BGRX8888));
  ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
  for (int y = 0; y < picture.height(); ++y) {
    std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), picture.constScanLine(y), 4 * picture.width());
  }
  frame.unmap();
  EXPECT_EQ(FrameToImage(frame).convertToFormat(QImage::Format_RGB32), picture);
  EXPECT_TRUE(FrameToImage(QVideoFrame()).isNull());
}

}  // namespace
