// The decoding blit: every supported pixel format lands 1:1 on the surface,
// only inside the rectangle, the picture and the surface.
#include "common/image_painting.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/bmp_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_test_support.h"
#include "tests/support/recording_platform.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using PixelFunction = std::function<std::uint32_t(int x, int y)>;

constexpr int kWidth = 23;  // odd, so that every depth has row padding
constexpr int kHeight = 13;

// An 8-bit channel value that `bits` bits hold exactly: the bits repeated
// downwards, as decoders widen narrow channels.
std::uint32_t Representable(std::uint32_t level, int bits) {
  std::uint32_t value = level % (1u << bits) << (8 - bits);
  for (int filled = bits; filled < 8; filled *= 2) value |= value >> filled;
  return value & 0xff;
}

PixelFunction ColorsFor(int redBits, int greenBits, int blueBits) {
  return [=](int x, int y) {
    return Representable(static_cast<std::uint32_t>(x * 5 + y), redBits) << 16 |
           Representable(static_cast<std::uint32_t>(y * 3 + x * 2), greenBits) << 8 |
           Representable(static_cast<std::uint32_t>(x * y + 7), blueBits);
  };
}

std::vector<std::uint32_t> Table(int entries) {
  std::vector<std::uint32_t> table;
  for (int i = 0; i < entries; ++i)
    table.push_back(static_cast<std::uint32_t>((i * 37 + 11) % 256) << 16 | static_cast<std::uint32_t>((i * 91) % 256) << 8 |
                    static_cast<std::uint32_t>(255 - i));
  return table;
}

struct FormatCase {
  const char* name;
  BmpSpec bmp;
  PixelFunction expected;  // 0xRRGGBB at (x, y) from the top left
};

FormatCase Indexed(const char* name, int bitCount, std::uint32_t headerSize, std::uint32_t compression = 0,
                   int height = kHeight) {
  const int entries = 1 << bitCount;
  BmpSpec bmp{.width = kWidth, .height = height, .bitCount = bitCount, .headerSize = headerSize,
               .colorTable = Table(entries)};
  // Runs of equal indexes as well as changing ones, for the run-length cases.
  bmp.pixel = [entries](int x, int y) {
    return static_cast<std::uint32_t>(x < 6 ? y % entries : (x / 3 + y * 5 + x * (x % 2)) % entries);
  };
  bmp.compression = compression;
  const std::vector<std::uint32_t> table = bmp.colorTable;
  const PixelFunction index = bmp.pixel;
  return {name, bmp, [table, index](int x, int y) { return table[index(x, y)]; }};
}

FormatCase Direct(const char* name, int bitCount, std::uint32_t headerSize, std::uint32_t compression,
                  std::vector<std::uint32_t> masks, int redBits, int greenBits, int blueBits, int height = kHeight) {
  const PixelFunction colors = ColorsFor(redBits, greenBits, blueBits);
  BmpSpec bmp{.width = kWidth, .height = height, .bitCount = bitCount, .headerSize = headerSize, .pixel = colors};
  bmp.compression = compression;
  bmp.masks = std::move(masks);
  return {name, bmp, colors};
}

std::vector<FormatCase> Formats() {
  return {
      Indexed("mono", 1, 40),
      Indexed("sixteen", 4, 40),
      Indexed("palette256", 8, 40),
      Indexed("coreMono", 1, 12),
      Indexed("coreSixteen", 4, 12),
      Indexed("core256", 8, 12),
      Indexed("os2Sixteen", 4, 64),
      Indexed("v108palette", 8, 108),
      Indexed("runLength8", 8, 40, 1),
      Indexed("runLength4", 4, 40, 2),
      Indexed("monoTopDown", 1, 40, 0, -kHeight),
      Indexed("sixteenTopDown", 4, 40, 0, -kHeight),
      Indexed("palette256TopDown", 8, 124, 0, -kHeight),
      Direct("rgb555", 16, 40, 0, {}, 5, 5, 5),
      Direct("rgb555TopDown", 16, 40, 0, {}, 5, 5, 5, -kHeight),
      Direct("rgb565MasksAfterHeader", 16, 40, 3, {0xf800, 0x07e0, 0x001f}, 5, 6, 5),
      Direct("rgb555MasksInHeader", 16, 56, 3, {0x7c00, 0x03e0, 0x001f}, 5, 5, 5),
      Direct("bgr565", 16, 124, 3, {0x001f, 0x07e0, 0xf800}, 5, 6, 5),
      Direct("rgb24", 24, 40, 0, {}, 8, 8, 8),
      Direct("coreRgb24", 24, 12, 0, {}, 8, 8, 8),
      Direct("rgb24TopDown", 24, 40, 0, {}, 8, 8, 8, -kHeight),
      Direct("rgb32", 32, 40, 0, {}, 8, 8, 8),
      Direct("rgb32TopDown", 32, 40, 0, {}, 8, 8, 8, -kHeight),
      Direct("argb32Masks", 32, 124, 3, {0xff0000, 0xff00, 0xff}, 8, 8, 8),
      Direct("rgb101010", 32, 108, 3, {0x3ff00000, 0x000ffc00, 0x000003ff}, 8, 8, 8),
      Direct("alphaMasksAfterHeader", 32, 40, 6, {0x0000ff00, 0x00ff0000, 0xff000000, 0x000000ff}, 8, 8, 8),
      Direct("rgb444Masks", 16, 40, 3, {0x0f00, 0x00f0, 0x000f}, 4, 4, 4),
  };
}

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class FormatBlit : public testing::TestWithParam<FormatCase> {
 protected:
  RecordingPlatform platform;
  RecordingDC dc{platform, 1};
};

TEST_P(FormatBlit, PaintsKnownColoursInsideRectPictureAndSurfaceOnly) {
  const FormatCase& c = GetParam();
  const std::optional<DibImage> image = ImageFromBytes(MakeBmp(c.bmp));
  ASSERT_TRUE(image);
  const int rows = c.bmp.height < 0 ? -c.bmp.height : c.bmp.height;
  dc.Resize(30, 20);
  for (const Rect& rect : {Rect{3, 2, 19, 11}, Rect{0, 0, kWidth, kHeight}, Rect{-5, -5, 100, 100},
                           Rect{20, 10, 26, 18}}) {
    FillSurface(dc, kUntouched);
    const int lines = blitImageRegion(dc, rect, &*image, pixelHeight(*image), nullptr);
    EXPECT_EQ(lines, std::min(rect.bottom, rows) - std::max(rect.top, 0));
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) {
        const bool painted = PtInRect(rect, {x, y}) && x < kWidth && y < rows;
        ASSERT_EQ(dc.Pixel(x, y), painted ? Opaque(c.expected(x, y)) : kUntouched)
            << c.name << " at " << x << "," << y << " rect " << rect.left << "," << rect.top;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatBlit, testing::ValuesIn(Formats()),
                         CaseName());

// A block that ends with the last stored row's last pixel byte, its padding
// and the usual zero tail left off: every pixel still shows, and (checked
// by the address sanitizer) no decoder reads a byte past the block, for
// rectangles of every width modulo 4 that end at the rows' end.
TEST(BlitBlockEnd, LastStoredPixelIsTheBlocksLastByte) {
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(kWidth, kHeight);
  for (const FormatCase& c : Formats()) {
    if (c.bmp.compression == 1 || c.bmp.compression == 2) continue;  // streams end with their own mark
    const Bytes file = MakeBmp(c.bmp);
    const std::optional<DibImage> whole = ImageFromBytes(file);
    ASSERT_TRUE(whole) << c.name;
    const std::size_t stride = (kWidth * c.bmp.bitCount + 31) / 32 * 4;
    const std::size_t lastRowBytes = (kWidth * c.bmp.bitCount + 7) / 8;
    const std::size_t end = pixelData(*whole) + (kHeight - 1) * stride + lastRowBytes;
    const std::uint32_t offBits = file[10] | file[11] << 8 | file[12] << 16 | static_cast<std::uint32_t>(file[13]) << 24;
    const DibImage image =
        ImageFromBlock(Bytes(file.begin() + 14, file.begin() + 14 + static_cast<std::ptrdiff_t>(end)), offBits);
    for (int left = 0; left < 4; ++left) {
      FillSurface(dc, kUntouched);
      EXPECT_EQ(blitImageRegion(dc, {left, 0, kWidth, kHeight}, &image, pixelHeight(image), nullptr), kHeight);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          ASSERT_EQ(dc.Pixel(x, y), x < left ? kUntouched : Opaque(c.expected(x, y)))
              << c.name << " from " << left << " at " << x << "," << y;
    }
  }
}

// Stored bytes of one pixel and the colour they stand for, worked out by hand.
struct KnownPixel {
  int bitCount;
  std::uint32_t compression;
  std::vector<std::uint32_t> masks;
  Bytes row;  // one stored row, padded
  std::uint32_t color;
};

TEST(BlitKnownPixels, StoredBytesGiveTheirColour) {
  const std::vector<KnownPixel> cases = {
      {16, 0, {}, {0x00, 0x7c, 0, 0}, 0xff0000},
      {16, 0, {}, {0xe0, 0x03, 0, 0}, 0x00ff00},
      {16, 0, {}, {0x1f, 0x00, 0, 0}, 0x0000ff},
      {16, 0, {}, {0x10, 0x42, 0, 0}, 0x848484},  // 16 of 31 in each channel
      {16, 0, {}, {0xff, 0xff, 0, 0}, 0xffffff},  // the top bit is unused
      {16, 3, {0xf800, 0x07e0, 0x001f}, {0x00, 0xf8, 0, 0}, 0xff0000},
      {16, 3, {0xf800, 0x07e0, 0x001f}, {0xe0, 0x07, 0, 0}, 0x00ff00},
      {24, 0, {}, {0x01, 0x02, 0x03, 0}, 0x030201},
      {32, 0, {}, {0x01, 0x02, 0x03, 0x04}, 0x030201},
      {32, 3, {0x0000ff00, 0x00ff0000, 0xff000000}, {0x00, 0x11, 0x22, 0x33}, 0x112233},
      {32, 3, {0, 0, 0}, {0xff, 0xff, 0xff, 0xff}, 0x000000},
  };
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(2, 2);
  for (const KnownPixel& c : cases) {
    BmpSpec bmp{.width = 1, .height = 1, .bitCount = c.bitCount};
    bmp.compression = c.compression;
    bmp.masks = c.masks;
    bmp.rowBytes = c.row;
    const std::optional<DibImage> image = ImageFromBytes(MakeBmp(bmp));
    ASSERT_TRUE(image);
    FillSurface(dc, kUntouched);
    EXPECT_EQ(blitImageRegion(dc, {0, 0, 2, 2}, &*image, 1, nullptr), 1);
    EXPECT_EQ(dc.Pixel(0, 0), Opaque(c.color)) << c.bitCount << " bits, first byte " << int(c.row[0]);
    EXPECT_EQ(dc.Pixel(1, 0), kUntouched);
  }
}

// ---- run-length streams made by hand

constexpr std::uint32_t kA = 0x0a0a0a, kB = 0x0b0b0b, kC = 0x0c0c0c, kD = 0x0d0d0d, kE = 0x0e0e0e, kF = 0x0f0f0f;

struct StreamCase {
  const char* name;
  int bitCount;
  int width;
  int height;
  Bytes stream;
  // Expected rows from the top; '.' untouched, 'a'..'f' the table's
  // entries 0..5.
  std::vector<std::string> rows;
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class RunLengthStreams : public testing::TestWithParam<StreamCase> {};

TEST_P(RunLengthStreams, DecodeToTheDrawnPicture) {
  const StreamCase& c = GetParam();
  BmpSpec bmp{.width = c.width, .height = c.height, .bitCount = c.bitCount,
               .colorTable = {kA, kB, kC, kD, kE, kF}};
  bmp.compression = c.bitCount == 8 ? 1 : 2;
  bmp.rowBytes = c.stream;
  const std::optional<DibImage> image = ImageFromBytes(MakeBmp(bmp));
  ASSERT_TRUE(image);
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(c.width + 2, c.height + 2);
  FillSurface(dc, kUntouched);
  blitImageRegion(dc, {0, 0, 1000, 1000}, &*image, c.height, nullptr);
  const std::uint32_t colors[] = {kA, kB, kC, kD, kE, kF};
  for (int y = 0; y < c.height + 2; ++y)
    for (int x = 0; x < c.width + 2; ++x) {
      const char want = y < c.height && x < c.width ? c.rows[y][x] : '.';
      const std::uint32_t expected = want == '.' ? kUntouched : Opaque(colors[want - 'a']);
      ASSERT_EQ(dc.Pixel(x, y), expected) << c.name << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, RunLengthStreams,
    testing::Values(
        // Bottom row: run of 3, absolute run of 3 (padded), run of 2; end of
        // line; a delta of (2, 1) skips the second row; run; end of picture.
        StreamCase{"runsAbsoluteDeltaEnd", 8, 8, 4,
                   {3, 1, 0, 3, 2, 3, 4, 0, 2, 5, 0, 0, 0, 2, 2, 1, 2, 0, 0, 1, 9, 9},
                   {"........", "..aa....", "........", "bbbcdeff"}},
        // Alternating nibbles in a run; an absolute run of 5 nibbles in 3
        // bytes padded to 4; end of line, then a row cut short by the end.
        StreamCase{"fourBitNibbles", 4, 10, 2, {5, 0x12, 0, 5, 0x34, 0x50, 0x10, 0, 0, 0, 2, 0x22},
                   {"cc........", "bcbcbdefab"}},
        // A run longer than the row is cut at the picture's right edge and
        // does not spill into the next row.
        StreamCase{"runPastTheRow", 8, 4, 2, {255, 3, 0, 0, 2, 4, 0, 1}, {"ee..", "dddd"}},
        // End-of-line markers past the top, then runs that would land
        // above the picture: nothing outside it changes.
        StreamCase{"rowsPastThePicture", 8, 3, 2, {3, 0, 0, 0, 3, 1, 0, 0, 0, 0, 3, 2, 0, 0, 3, 2},
                   {"bbb", "aaa"}},
        // A delta beyond the right edge followed by a run: nothing shown.
        StreamCase{"deltaPastTheRight", 8, 3, 1, {0, 2, 10, 0, 2, 1, 0, 1}, {"..."}},
        // An absolute run cut off by the end of the file paints what the
        // block holds: the file's bytes and the block's 14 zero bytes.
        StreamCase{"truncatedAbsolute", 8, 20, 1, {0, 20, 0, 1, 2}, {"abcaaaaaaaaaaaaaa..."}}),
    CaseName());

TEST(RunLengthBlit, SubRectangleWritesOnlyInsideIt) {
  BmpSpec bmp{.width = 12, .height = 9, .bitCount = 8, .colorTable = Table(256),
               .pixel = [](int x, int y) { return static_cast<std::uint32_t>(x / 4 + y * 3); }};
  bmp.compression = 1;
  const std::optional<DibImage> image = ImageFromBytes(MakeBmp(bmp));
  ASSERT_TRUE(image);
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(12, 9);
  FillSurface(dc, kUntouched);
  const Rect rect{2, 3, 7, 6};
  EXPECT_EQ(blitImageRegion(dc, rect, &*image, 9, nullptr), 3);
  const std::vector<std::uint32_t> table = Table(256);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x)
      ASSERT_EQ(dc.Pixel(x, y), PtInRect(rect, {x, y}) ? Opaque(table[bmp.pixel(x, y)]) : kUntouched) << x << "," << y;
  EXPECT_EQ(platform.calls, std::vector<std::string>{"Flush 2 3 7 6"});
}

// A tall stream with deltas that jump several rows and enter rows part way,
// and runs past the row's end: every band of rows painted alone shows what
// the whole picture shows there, although a band's paint starts at the
// nearest row start the picture noted rather than at the stream's start.
TEST(RunLengthBlit, BandsPaintAsTheWholePictureDoes) {
  constexpr int kW = 9;
  constexpr int kH = 61;
  Bytes stream;
  for (int row = 0; row < kH;) {
    const std::uint8_t index = static_cast<std::uint8_t>(row % 6);
    if (row % 11 == 4) {
      stream.insert(stream.end(), {0, 2, static_cast<std::uint8_t>(row % 5), static_cast<std::uint8_t>(row % 4 + 1)});
      row += row % 4 + 1;
      stream.insert(stream.end(), {2, index});
      continue;  // the same row goes on after the delta
    }
    if (row % 7 == 2) stream.insert(stream.end(), {200, index});  // past the row's end
    else stream.insert(stream.end(), {static_cast<std::uint8_t>(row % kW + 1), index, 0, 3, 1, 2, 3, 0});
    stream.insert(stream.end(), {0, 0});
    ++row;
  }
  stream.insert(stream.end(), {0, 1});
  BmpSpec bmp{.width = kW, .height = kH, .bitCount = 8, .colorTable = {kA, kB, kC, kD, kE, kF}};
  bmp.compression = 1;
  bmp.rowBytes = stream;
  const std::optional<DibImage> image = ImageFromBytes(MakeBmp(bmp));
  ASSERT_TRUE(image);
  ASSERT_GT(image->runLengthIndex().size(), 2u);  // the bands start part way down the stream
  RecordingPlatform platform;
  RecordingDC whole(platform, 1);
  whole.Resize(kW, kH);
  FillSurface(whole, kUntouched);
  blitImageRegion(whole, {0, 0, kW, kH}, &*image, kH, nullptr);
  RecordingDC band(platform, 2);
  band.Resize(kW, kH);
  for (int top = 0; top < kH; ++top)
    for (const int rows : {1, 3, 17}) {
      FillSurface(band, kUntouched);
      const Rect rect{1, top, kW, top + rows};
      blitImageRegion(band, rect, &*image, kH, nullptr);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(band.Pixel(x, y), PtInRect(rect, {x, y}) ? whole.Pixel(x, y) : kUntouched)
              << "band " << top << "+" << rows << " at " << x << "," << y;
    }
}

// ---- palette handling and results of the blit itself

TEST(BlitPalette, SelectedInTheBackgroundAroundTheCopy) {
  const std::optional<DibImage> image =
      ImageFromBytes(MakeBmp({.width = 4, .height = 4, .bitCount = 8, .colorTable = Table(16),
                              .pixel = [](int x, int) { return static_cast<std::uint32_t>(x); }}));
  ASSERT_TRUE(image);
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(8, 8);
  Palette palette;
  palette.entries.resize(16);
  EXPECT_EQ(blitImageRegion(dc, {0, 0, 4, 4}, &*image, 4, &palette), 4);
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"SelectPalette 16 background", "Flush 0 0 4 4",
                                                      "SelectPalette default background"}));

  platform.calls.clear();
  dc.failSelect = true;
  EXPECT_EQ(blitImageRegion(dc, {0, 0, 4, 4}, &*image, 4, &palette), 4);
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"SelectPalette 16 background", "Flush 0 0 4 4"}));

  platform.calls.clear();
  EXPECT_EQ(blitImageRegion(dc, {0, 0, 4, 4}, nullptr, 4, &palette), 0);
  EXPECT_EQ(blitImageRegion(dc, {4, 4, 8, 8}, &*image, 4, nullptr), 0);
  EXPECT_TRUE(platform.calls.empty());
}

// ---- the editor's outlines and handles

TEST(DrawOutline, DashesOnTheBorderPixelsOnlyWithRightAndBottomLeftOut) {
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(20, 15);
  FillSurface(dc, kUntouched);
  DrawOutline(dc, Rect{12, 9, 3, 2});  // corners in either order
  bool sawBlack = false, sawWhite = false;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) {
      std::uint32_t expected = kUntouched;
      if (x >= 3 && x <= 11 && y >= 2 && y <= 8 && (x == 3 || x == 11 || y == 2 || y == 8))
        expected = OutlinePixel(x - 3, y - 2);
      ASSERT_EQ(dc.Pixel(x, y), expected) << x << "," << y;
      sawBlack = sawBlack || expected == 0xff000000u;
      sawWhite = sawWhite || expected == 0xffffffffu;
    }
  EXPECT_TRUE(sawBlack && sawWhite) << "the outline shows on neither light nor dark pictures";
  EXPECT_EQ(platform.calls, std::vector<std::string>{"Flush 3 2 12 9"});
}

TEST(DrawOutline, ClippedToTheSurfaceAndDegenerateRectanglesDrawAtMostALine) {
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(10, 10);
  FillSurface(dc, kUntouched);
  DrawOutline(dc, Rect{-5, -5, 5, 5});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool border = (x == 4 && y < 5) || (y == 4 && x < 5);
      ASSERT_EQ(dc.Pixel(x, y) != kUntouched, border) << x << "," << y;
    }
  DrawOutline(dc, Rect{2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647});
  EXPECT_EQ(dc.Pixel(6, 6), kUntouched);
  DrawOutline(dc, Rect{4, 1, 4, 9});
  DrawOutline(dc, Rect{30, 30, 40, 40});
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"Flush 0 0 5 5", "Flush 0 0 10 10"}));
  FillSurface(dc, kUntouched);
  DrawOutline(dc, Rect{6, 2, 7, 5});
  for (int y = 0; y < 10; ++y) EXPECT_EQ(dc.Pixel(6, y) != kUntouched, y >= 2 && y < 5) << y;
  EXPECT_EQ(dc.Pixel(7, 3), kUntouched);
}

TEST(DrawSelectionFrame, TheOutlineWithAWhiteAndABlackRingRoundItClippedToTheSurface) {
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(20, 16);
  FillSurface(dc, kUntouched);
  DrawSelectionFrame(dc, Rect{14, 12, 4, 3});  // corners in either order
  const auto onRing = [](int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom &&
           (x == left || x == right - 1 || y == top || y == bottom - 1);
  };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x) {
      std::uint32_t expected = kUntouched;
      if (onRing(x, y, 4, 3, 14, 12)) expected = OutlinePixel(x - 4, y - 3);
      if (onRing(x, y, 3, 2, 15, 13)) expected = 0xffffffffu;
      if (onRing(x, y, 2, 1, 16, 14)) expected = 0xff000000u;
      ASSERT_EQ(dc.Pixel(x, y), expected) << x << "," << y;
    }
  // At the surface's edge the rings outside it are left out; at the
  // largest corners nothing overflows.
  FillSurface(dc, kUntouched);
  DrawSelectionFrame(dc, Rect{0, 0, 5, 5});
  EXPECT_EQ(dc.Pixel(5, 2), 0xffffffffu);
  EXPECT_EQ(dc.Pixel(6, 2), 0xff000000u);
  EXPECT_EQ(dc.Pixel(7, 2), kUntouched);
  DrawSelectionFrame(dc, Rect{2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647});
  EXPECT_EQ(dc.Pixel(10, 10), kUntouched);
}

TEST(DrawHandle, ASquareAroundItsCentreClippedToTheSurface) {
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(10, 10);
  FillSurface(dc, kUntouched);
  DrawHandle(dc, Point{5, 5});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      std::uint32_t expected = kUntouched;
      if (x >= 3 && x <= 7 && y >= 3 && y <= 7)
        expected = x == 3 || x == 7 || y == 3 || y == 7 ? 0xff000000u : 0xffffffffu;
      ASSERT_EQ(dc.Pixel(x, y), expected) << x << "," << y;
    }
  DrawHandle(dc, Point{0, 9});
  EXPECT_EQ(dc.Pixel(0, 9), 0xffffffffu);
  EXPECT_EQ(dc.Pixel(2, 7), 0xff000000u);
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"Flush 3 3 8 8", "Flush 0 7 3 10"}));
}

}  // namespace
