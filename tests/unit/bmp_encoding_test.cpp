// BMPs made from plain pixels, as the editor makes them from PNG and JPEG
// pictures: read back by the player's own decoding pixel for pixel, 8 bits
// with the picture's colours when it has at most 256, else 24 bits; and
// the pictures of other formats told by their first bytes.
#include "common/bmp_encoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/dib_image.h"
#include "common/foreign_picture.h"
#include "common/image_painting.h"
#include "tests/support/picture_test_support.h"
#include "tests/support/recording_platform.h"
#include "tests/support/temp_folder.h"

namespace {

RgbPicture Picture(int width, int height, std::uint32_t (*colour)(int x, int y)) {
  RgbPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels.push_back(colour(x, y));
  return picture;
}

struct EncodingCase {
  const char* name;
  RgbPicture picture;
  int bitCount;
  std::uint16_t tableEntries;
};

TEST(BmpEncodingTest, ThePlayersDecodingGivesBackEveryPixel) {
  const EncodingCase cases[] = {
      {"two colours, an odd width", Picture(37, 5, [](int x, int y) { return (x + y) % 2 ? 0x102030u : 0xf0e0d0u; }), 8,
       2},
      {"exactly 256 colours", Picture(16, 16, [](int x, int y) { return static_cast<std::uint32_t>(y * 16 + x) * 0x010101u; }),
       8, 256},
      {"257 colours", Picture(257, 3, [](int x, int y) { return static_cast<std::uint32_t>(x) << 8 | (y == 0 ? 7u : 7u); }),
       24, 0},
      {"a gradient", Picture(33, 21, [](int x, int y) { return static_cast<std::uint32_t>(x * 7 << 16 | y * 11 << 8 | (x ^ y)); }),
       24, 0},
      {"one pixel", Picture(1, 1, [](int, int) { return 0xabcdefu; }), 8, 1},
  };
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::vector<std::uint8_t>> bytes = EncodeBmp(c.picture);
    ASSERT_TRUE(bytes);
    const std::optional<DibImage> image = ImageFromBytes(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->header().bitCount, c.bitCount);
    EXPECT_EQ(image->header().compression, kCompressionRgb);
    EXPECT_EQ(image->header().colorCount, c.tableEntries);
    EXPECT_EQ(image->header().width, c.picture.width);
    EXPECT_EQ(image->header().height, c.picture.height);
    dc.Resize(c.picture.width, c.picture.height);
    FillSurface(dc, kUntouched);
    ASSERT_EQ(blitImageRegion(dc, Rect{0, 0, c.picture.width, c.picture.height}, &*image, pixelHeight(*image), nullptr),
              c.picture.height);
    for (int y = 0; y < c.picture.height; ++y)
      for (int x = 0; x < c.picture.width; ++x) ASSERT_EQ(dc.Pixel(x, y), Opaque(c.picture.at(x, y))) << x << "," << y;
  }
}

TEST(BmpEncodingTest, PicturesItCannotStoreGiveNothing) {
  EXPECT_FALSE(EncodeBmp(RgbPicture{}));
  EXPECT_FALSE(EncodeBmp(RgbPicture{2, 2, {1, 2, 3}})) << "fewer pixels than the size";
  EXPECT_FALSE(EncodeBmp(Picture(kLargestEncodedSide + 1, 1, [](int, int) { return 0u; })));
  EXPECT_TRUE(EncodeBmp(Picture(kLargestEncodedSide, 1, [](int, int) { return 0u; })));
}

TEST(ForeignPictureTest, PngAndJpegAreToldByTheirFirstBytes) {
  const auto of = [](std::vector<std::uint8_t> bytes) { return ForeignFormatOf(bytes); };
  EXPECT_EQ(of({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0}), ForeignFormat::Png);
  EXPECT_EQ(of({0xff, 0xd8, 0xff, 0xe0}), ForeignFormat::Jpeg);
  EXPECT_EQ(of({'B', 'M', 0, 0}), std::nullopt);
  EXPECT_EQ(of({0x89, 'P', 'N', 'G'}), std::nullopt) << "a signature cut short";
  EXPECT_EQ(of({}), std::nullopt);
}

TEST(ForeignPictureTest, APictureBesideAMissingBmpIsFoundInAnyLetterCase) {
  TempFolder folder("foreign");
  const auto write = [&](const std::string& name, std::vector<std::uint8_t> bytes) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const std::vector<std::uint8_t> jpeg{0xff, 0xd8, 0xff, 0xe0};
  write("Menu1H.PNG", png);
  write("menu2h.jpeg", jpeg);
  write("menu2h.png", {'n', 'o', 't'});  // named so, but no picture
  write("menu3h.txt", png);
  const std::string base = folder.path().string() + "/";
  EXPECT_EQ(ForeignPictureFor(base + "menu1h.bmp"), base + "Menu1H.PNG");
  EXPECT_EQ(ForeignPictureFor(base + "menu2h.bmp"), base + "menu2h.jpeg");
  EXPECT_EQ(ForeignPictureFor(base + "menu3h.bmp"), std::nullopt);
  EXPECT_EQ(ForeignPictureFor(base + "menu1h.gif"), std::nullopt);
  EXPECT_EQ(ForeignFormatOfFile(base + "Menu1H.PNG"), ForeignFormat::Png);
  EXPECT_EQ(ForeignFormatOfFile(base + "missing.png"), std::nullopt);
}

}  // namespace
