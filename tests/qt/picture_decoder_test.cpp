// PNG and JPEG pictures read into plain pixels by Qt's readers, for the
// BMPs the editor makes of them.
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/qt/qt_picture_decoder.h"
#include "tests/qt/support/qt_test_platform.h"

namespace {

class PictureDecoderTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (folder.path() + "/" + name).toStdString(); }
  QTemporaryDir folder;
  QtPictureDecoder decoder;
};

QImage Gradient(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
  return image;
}

TEST_F(PictureDecoderTest, APngGivesItsPixelsExactly) {
  const QImage written = Gradient(61, 43);
  ASSERT_TRUE(written.save(QString::fromStdString(Path("truecolour.png")), "PNG"));
  // A palette PNG with transparency: the colours stay, the alpha goes.
  QImage indexed(20, 10, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(10, 20, 30), qRgba(200, 100, 50, 0)});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) indexed.setPixel(x, y, x < 10 ? 0 : 1);
  ASSERT_TRUE(indexed.save(QString::fromStdString(Path("palette.png")), "PNG"));

  const std::optional<RgbPicture> truecolour = decoder.DecodePicture(Path("truecolour.png"), 8192);
  ASSERT_TRUE(truecolour);
  ASSERT_EQ(truecolour->width, 61);
  ASSERT_EQ(truecolour->height, 43);
  for (int y = 0; y < 43; ++y)
    for (int x = 0; x < 61; ++x) ASSERT_EQ(truecolour->at(x, y), written.pixel(x, y) & 0xffffffu) << x << "," << y;

  const std::optional<RgbPicture> palette = decoder.DecodePicture(Path("palette.png"), 8192);
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->at(0, 0), 0x0a141eu);
  EXPECT_EQ(palette->at(19, 9) & 0xffffffu, qRgb(200, 100, 50) & 0xffffffu);
}

TEST_F(PictureDecoderTest, AJpegGivesItsPicture) {
  QImage flat(40, 30, QImage::Format_RGB32);
  flat.fill(qRgb(40, 120, 200));
  ASSERT_TRUE(flat.save(QString::fromStdString(Path("flat.jpg")), "JPEG", 100));
  const std::optional<RgbPicture> picture = decoder.DecodePicture(Path("flat.jpg"), 8192);
  ASSERT_TRUE(picture) << "no JPEG reader (Qt's image format plugin)";
  ASSERT_EQ(picture->width, 40);
  // Lossy, but a flat area of the best quality comes back within a step.
  const std::uint32_t middle = picture->at(20, 15);
  EXPECT_NEAR(static_cast<int>(middle >> 16 & 0xff), 40, 3);
  EXPECT_NEAR(static_cast<int>(middle >> 8 & 0xff), 120, 3);
  EXPECT_NEAR(static_cast<int>(middle & 0xff), 200, 3);
}

TEST_F(PictureDecoderTest, LargerThanTheLimitOrNoPictureGivesNothing) {
  ASSERT_TRUE(Gradient(300, 20).save(QString::fromStdString(Path("wide.png")), "PNG"));
  EXPECT_FALSE(decoder.DecodePicture(Path("wide.png"), 299));
  EXPECT_TRUE(decoder.DecodePicture(Path("wide.png"), 300));
  std::ofstream(Path("text.png")) << "no picture at all";
  EXPECT_FALSE(decoder.DecodePicture(Path("text.png"), 8192));
  EXPECT_FALSE(decoder.DecodePicture(Path("missing.png"), 8192));
}

}  // namespace
