// Reading bitmap files into blocks, and the header queries on them.
#include "common/dib_image.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/bmp_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::uint32_t> Gray(int count) {
  std::vector<std::uint32_t> table;
  for (int i = 0; i < count; ++i) table.push_back(static_cast<std::uint32_t>(i * 0x010101 % 0x1000000));
  return table;
}

// A header of the given shape with no rows; the queries need none.
BmpSpec Header(std::uint32_t headerSize, int bitCount, int tableEntries) {
  BmpSpec bmp;
  bmp.width = 7;
  bmp.height = 5;
  bmp.bitCount = bitCount;
  bmp.headerSize = headerSize;
  bmp.colorTable = Gray(tableEntries);
  bmp.rowBytes = Bytes(64, 0);
  return bmp;
}

void PutLittle32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(ReadBitmapFile, BlockHoldsTheFileAfterItsHeaderAndEndsInFourteenZeros) {
  BmpSpec bmp{.width = 5, .height = 3, .bitCount = 8, .colorTable = Gray(4),
               .pixel = [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 4); }};
  const Bytes file = MakeBmp(bmp);
  const std::optional<DibImage> image = ImageFromBytes(file);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size(), file.size());
  EXPECT_TRUE(std::equal(file.begin() + 14, file.end(), image->data()));
  for (std::size_t i = file.size() - 14; i < file.size(); ++i) EXPECT_EQ(image->data()[i], 0) << i;
  EXPECT_EQ(image->fileOffBits(), 14u + 40u + 16u);
}

TEST(ReadBitmapFile, RejectsShortAndForeignFiles) {
  const Bytes valid = MakeBmp({.width = 2, .height = 2, .bitCount = 24, .pixel = [](int, int) { return 0u; }});
  Bytes thirteen(valid.begin(), valid.begin() + 13);
  Bytes foreign = valid;
  foreign[0] = 'M';
  foreign[1] = 'B';
  EXPECT_FALSE(ImageFromBytes(thirteen));
  EXPECT_FALSE(ImageFromBytes(foreign));
  EXPECT_FALSE(ImageFromBytes({}));
}

TEST(ReadBitmapFile, FourteenBytesOfBmAreAnEmptyCorePicture) {
  Bytes file(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  const std::optional<DibImage> image = ImageFromBytes(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), 14u);
  EXPECT_EQ(pixelWidth(*image), 0);
  EXPECT_EQ(pixelHeight(*image), 0);
  EXPECT_EQ(colorCount(*image), 0);
  EXPECT_EQ(pixelData(*image), 0u);
  Palette palette;
  EXPECT_FALSE(createPaletteFromDib(&*image, palette));
}

TEST(ReadBitmapFile, ShortReadGivesNoImage) {
  // The file ends 10 bytes into its rows although its length says more.
  const Bytes file = MakeBmp({.width = 4, .height = 4, .bitCount = 24, .pixel = [](int, int) { return 0u; }});
  const ScriptedFile source(Bytes(file.begin(), file.end() - 38), file.size());
  const Expected<DibImage, BitmapProblem> read = readBitmapFile(source);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), BitmapProblem::ShortRead);
}

TEST(ReadBitmapFile, ReadFaultIsAReason) {
  const Bytes file = MakeBmp({.width = 4, .height = 4, .bitCount = 24, .pixel = [](int, int) { return 0u; }});
  for (const std::uint64_t faultAt : {std::uint64_t{5}, std::uint64_t{30}, file.size() - 1}) {
    const Expected<DibImage, BitmapProblem> read = readBitmapFile(ScriptedFile(file, file.size(), faultAt));
    ASSERT_FALSE(read) << faultAt;
    EXPECT_EQ(read.error(), BitmapProblem::ReadFault) << faultAt;
  }
}

struct QueryCase {
  const char* name;
  BmpSpec bmp;
  std::int32_t width;
  std::int32_t height;
  std::uint16_t colors;
  std::uint16_t tableSize;
  std::size_t rows;
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.name; }

class HeaderQueries : public testing::TestWithParam<QueryCase> {};

TEST_P(HeaderQueries, AnswerFromTheHeader) {
  const QueryCase& c = GetParam();
  const std::optional<DibImage> image = ImageFromBytes(MakeBmp(c.bmp));
  ASSERT_TRUE(image);
  EXPECT_EQ(pixelWidth(*image), c.width);
  EXPECT_EQ(pixelHeight(*image), c.height);
  EXPECT_EQ(colorCount(*image), c.colors);
  EXPECT_EQ(colorTableSize(*image), c.tableSize);
  EXPECT_EQ(pixelData(*image), c.rows);
}

BmpSpec WithColorsUsed(BmpSpec bmp, std::uint32_t colorsUsed) {
  bmp.colorsUsed = colorsUsed;
  return bmp;
}

BmpSpec WithCompression(BmpSpec bmp, std::uint32_t compression) {
  bmp.compression = compression;
  return bmp;
}

BmpSpec WithGap(BmpSpec bmp, std::uint32_t gap) {
  bmp.gapAfterTable = gap;
  return bmp;
}

BmpSpec WithOffBits(BmpSpec bmp, std::uint32_t offBits) {
  bmp.offBits = offBits;
  return bmp;
}

BmpSpec Wide(BmpSpec bmp) {
  bmp.width = 70000;  // beyond 16 bits: only the information layout reads it whole
  bmp.height = -3;
  return bmp;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderQueries,
    testing::Values(
        QueryCase{"info256", WithColorsUsed(Header(40, 8, 256), 0), 7, 5, 256, 1024, 1064},
        QueryCase{"core16", Header(12, 4, 16), 7, 5, 16, 48, 60},
        QueryCase{"core2", Header(12, 1, 2), 7, 5, 2, 6, 18},
        QueryCase{"true24", Header(40, 24, 0), 7, 5, 0, 0, 40},
        QueryCase{"true24used20", Header(40, 24, 20), 7, 5, 20, 80, 120},
        QueryCase{"mono", Header(40, 1, 2), 7, 5, 2, 8, 48},
        QueryCase{"odd16bit", Header(40, 16, 0), 7, 5, 0, 0, 40},
        QueryCase{"v52", Wide(Header(52, 8, 16)), 70000, -3, 16, 64, 116},
        QueryCase{"v56", Wide(Header(56, 8, 16)), 70000, -3, 16, 64, 120},
        QueryCase{"os2v64", Wide(Header(64, 4, 16)), 70000, -3, 16, 64, 128},
        QueryCase{"v108", Wide(Header(108, 8, 16)), 70000, -3, 16, 64, 172},
        QueryCase{"v124", Wide(Header(124, 1, 2)), 70000, -3, 2, 8, 132},
        QueryCase{"v108byBitCount", WithColorsUsed(Header(108, 8, 256), 0), 7, 5, 256, 1024, 1132},
        QueryCase{"masksAfter40", WithCompression(Header(40, 16, 0), 3), 7, 5, 0, 0, 52},
        QueryCase{"masksAfter40WithoutOffBits", WithOffBits(WithCompression(Header(40, 16, 0), 3), 0), 7, 5, 0, 0, 52},
        QueryCase{"alphaMasksAfter40", WithCompression(Header(40, 32, 0), 6), 7, 5, 0, 0, 56},
        QueryCase{"masksInside108", WithCompression(Header(108, 32, 0), 3), 7, 5, 0, 0, 108},
        QueryCase{"masksThenTable", WithCompression(Header(40, 16, 3), 3), 7, 5, 3, 12, 64},
        QueryCase{"gapAfterTable", WithGap(Header(40, 8, 16), 10), 7, 5, 16, 64, 114},
        QueryCase{"offBitsInsideTable", WithOffBits(Header(40, 8, 16), 14 + 40 + 8), 7, 5, 16, 64, 104},
        QueryCase{"offBitsZero", WithOffBits(Header(40, 8, 16), 0), 7, 5, 16, 64, 104},
        QueryCase{"offBitsPastBlock", WithOffBits(Header(40, 8, 16), 100000), 7, 5, 16, 64, 104},
        QueryCase{"colorsUsedLow16", WithColorsUsed(Header(40, 8, 4), 0x10004), 7, 5, 4, 16, 56},
        QueryCase{"colorsUsedWrapsToZero", WithColorsUsed(Header(40, 8, 0), 0x10000), 7, 5, 0, 0, 40},
        QueryCase{"tableSizeWraps", WithColorsUsed(Header(40, 8, 0), 16384), 7, 5, 16384, 0, 40},
        QueryCase{"otherBitCount", Header(40, 2, 0), 7, 5, 0, 0, 40}),
    CaseName());

TEST(HeaderQueries, UnknownHeaderSizeUsesTheCoreLayout) {
  // Size 20: width and height are 16-bit at 4 and 6, the bit count at 10.
  Bytes file = MakeBmp(Header(40, 8, 0));
  PutLittle32(file, 14, 20);
  file[14 + 4] = 9;
  file[14 + 5] = 1;  // width 0x0109
  file[14 + 6] = 3;
  file[14 + 7] = 0;
  file[14 + 10] = 4;
  file[14 + 11] = 0;
  const std::optional<DibImage> image = ImageFromBytes(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(pixelWidth(*image), 0x0109);
  EXPECT_EQ(pixelHeight(*image), 3);
  EXPECT_EQ(colorCount(*image), 16);
  EXPECT_EQ(colorTableSize(*image), 48);
  EXPECT_EQ(pixelData(*image), 20u + 48u);
}

TEST(HeaderQueries, TableSizesThatOvershootTheBlockStayInsideIt) {
  Bytes tiny = MakeBmp(WithColorsUsed(Header(40, 8, 0), 65535));
  tiny.resize(14 + 40 + 8);
  PutLittle32(tiny, 10, 0);
  Bytes hugeHeader = MakeBmp(Header(40, 8, 0));
  PutLittle32(hugeHeader, 14, 0xffffffffu);
  for (const Bytes& file : {tiny, hugeHeader}) {
    const std::optional<DibImage> image = ImageFromBytes(file);
    ASSERT_TRUE(image);
    EXPECT_LE(pixelData(*image), image->size());
  }
}

TEST(CreatePaletteFromDib, InformationEntriesAreBlueGreenRedReserved) {
  BmpSpec bmp = Header(40, 4, 0);
  bmp.colorTable = {0x102030, 0xa0b0c0, 0xff0001};
  const std::optional<DibImage> image = ImageFromBytes(MakeBmp(bmp));
  ASSERT_TRUE(image);
  Palette palette;
  ASSERT_TRUE(createPaletteFromDib(&*image, palette));
  EXPECT_EQ(palette.version, 0x0300);
  ASSERT_EQ(palette.entries.size(), 3u);
  EXPECT_EQ(palette.entries[0], (PaletteEntry{0x10, 0x20, 0x30, 0}));
  EXPECT_EQ(palette.entries[1], (PaletteEntry{0xa0, 0xb0, 0xc0, 0}));
  EXPECT_EQ(palette.entries[2], (PaletteEntry{0xff, 0x00, 0x01, 0}));
}

TEST(CreatePaletteFromDib, CoreEntriesAreTriplesAndLaterHeadersKeepTheirTableAfterThem) {
  for (std::uint32_t headerSize : {12u, 108u, 124u}) {
    BmpSpec bmp = Header(headerSize, 4, 0);
    for (std::uint32_t i = 0; i < 16; ++i) bmp.colorTable.push_back(i * 0x0f0d0b + 0x010203);
    const std::optional<DibImage> image = ImageFromBytes(MakeBmp(bmp));
    ASSERT_TRUE(image);
    Palette palette;
    ASSERT_TRUE(createPaletteFromDib(&*image, palette)) << headerSize;
    ASSERT_EQ(palette.entries.size(), 16u);
    for (std::uint32_t i = 0; i < 16; ++i) {
      const std::uint32_t color = bmp.colorTable[i];
      EXPECT_EQ(palette.entries[i], (PaletteEntry{static_cast<std::uint8_t>(color >> 16),
                                                  static_cast<std::uint8_t>(color >> 8),
                                                  static_cast<std::uint8_t>(color), 0}))
          << headerSize << " entry " << i;
    }
  }
}

TEST(CreatePaletteFromDib, NoImageOrNoTableGivesNoPalette) {
  Palette palette;
  EXPECT_FALSE(createPaletteFromDib(nullptr, palette));
  const std::optional<DibImage> trueColor = ImageFromBytes(MakeBmp(Header(40, 24, 0)));
  ASSERT_TRUE(trueColor);
  EXPECT_FALSE(createPaletteFromDib(&*trueColor, palette));
}

TEST(CreatePaletteFromDib, EntriesPastTheBlockAreBlack) {
  // 256 colours claimed, the file ends after two of them.
  Bytes file = MakeBmp(WithColorsUsed(Header(40, 8, 2), 0));
  file.resize(14 + 40 + 8);
  PutLittle32(file, 10, 0);
  std::fill(file.end() - 8, file.end(), 0xee);
  const std::optional<DibImage> image = ImageFromBytes(file);
  ASSERT_TRUE(image);
  Palette palette;
  ASSERT_TRUE(createPaletteFromDib(&*image, palette));
  ASSERT_EQ(palette.entries.size(), 256u);
  // The block ends 14 zero bytes after the file's last byte.
  EXPECT_EQ(palette.entries[1], (PaletteEntry{0xee, 0xee, 0xee, 0}));
  for (std::size_t i = 2; i < 256; ++i) EXPECT_EQ(palette.entries[i], PaletteEntry{}) << i;
}

}  // namespace
