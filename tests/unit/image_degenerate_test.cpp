// Pictures whose headers lie: sizes of zero, negative or huge, nonsense bit
// counts and compressions, tables past the file, truncated rows. Each is
// painted only from bytes its block holds, only inside the rectangle, and
// without memory that the header's claims would ask for. FIFOs and
// devices: tests/unit/posix/.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <cstdlib>
#include <limits>
#include <new>

#include "common/dib_image.h"
#include "common/image_painting.h"
#include "common/image_slots.h"
#include "common/picture_file.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_dc.h"
#include "tests/support/picture_test_support.h"
#include "tests/support/recording_platform.h"
#include "tests/support/temp_folder.h"

// The largest single allocation and the sum of all while
// `trackAllocations` is on.
namespace {
std::atomic<bool> trackAllocations{false};
std::atomic<std::size_t> largestAllocation{0};
std::atomic<std::size_t> allocatedBytes{0};
}  // namespace

void* operator new(std::size_t size) {
  if (trackAllocations) {
    allocatedBytes += size;
    std::size_t seen = largestAllocation;
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
  }
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
// GCC inlines these replacements into callers and then sees free() on
// memory from operator new; for replacements built on malloc that is right.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSurfaceWidth = 64;
constexpr int kSurfaceHeight = 48;
// What a palette of 65535 entries takes, the most a colour count can ask.
constexpr std::size_t kLargestPalette = 65535 * sizeof(PaletteEntry);

class AllocationWatch {
 public:
  AllocationWatch() {
    largestAllocation = 0;
    allocatedBytes = 0;
    trackAllocations = true;
  }
  ~AllocationWatch() { trackAllocations = false; }
  std::size_t largest() const { return largestAllocation; }
  std::size_t total() const { return allocatedBytes; }
};

void PutLittle32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void PutLittle16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t Pattern(int x, int y) { return static_cast<std::uint32_t>(x * 0x050301 + y * 0x010709) & 0xffffff; }

// A small valid picture whose header fields the cases then overwrite.
Bytes Base(int bitCount, std::uint32_t compression = 0) {
  BmpSpec bmp{.width = 8, .height = 6, .bitCount = bitCount};
  if (bitCount <= 8) bmp.colorTable.assign(static_cast<std::size_t>(1) << bitCount, 0x808080);
  bmp.pixel = [bitCount](int x, int y) { return bitCount <= 8 ? static_cast<std::uint32_t>(x + y) : Pattern(x, y); };
  bmp.compression = compression;
  return MakeBmp(bmp);
}

Bytes WithField32(Bytes bytes, std::size_t blockOffset, std::uint32_t value) {
  PutLittle32(bytes, 14 + blockOffset, value);
  return bytes;
}
Bytes WithField16(Bytes bytes, std::size_t blockOffset, std::uint16_t value) {
  PutLittle16(bytes, 14 + blockOffset, value);
  return bytes;
}
Bytes Sized(std::int32_t width, std::int32_t height, int bitCount) {
  return WithField32(WithField32(Base(bitCount), 4, static_cast<std::uint32_t>(width)), 8,
                     static_cast<std::uint32_t>(height));
}
Bytes Cut(Bytes bytes, std::size_t length) {
  bytes.resize(std::min(length, bytes.size()));
  return bytes;
}

struct Degenerate {
  std::string name;
  Bytes file;
  // The header asks for more pixel bytes than a picture may have.
  bool tooManyPixels = false;
};

void PrintTo(const Degenerate& c, std::ostream* out) { *out << c.name; }

std::vector<Degenerate> Cases() {
  std::vector<Degenerate> cases = {
      {"zeroWidth", Sized(0, 6, 24)},
      {"zeroHeight", Sized(8, 0, 24)},
      {"negativeWidth", Sized(-8, 6, 24)},
      {"hugeBottomUp", Sized(100000, 100000, 24), true},
      {"hugeTopDown", Sized(100000, -100000, 24), true},
      {"hugeIndexed", Sized(100000, -100000, 8), true},
      {"largestBottomUp", Sized(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), 32), true},
      {"largestTopDown", Sized(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), 32), true},
      {"mostPixelsAllowed", Sized(16384, 16384, 8)},
      {"onePixelRowTooMany", Sized(16384, -16385, 8), true},
      {"wideTopDownWithinLimit", Sized(100000, -800, 24)},
      {"unknownCompression", WithField32(Base(24), 16, 4)},
      {"pngCompression", WithField32(Base(24), 16, 5)},
      {"runLengthOnWrongDepth", WithField32(Base(24), 16, 1)},
      {"runLength4OnEightBits", WithField32(Base(8), 16, 2)},
      {"runLengthTopDown", WithField32(Base(8, 1), 8, static_cast<std::uint32_t>(-6))},
      {"bitFieldsOn24", WithField32(Base(24), 16, 3)},
      {"bitFieldsOnOs2Header", WithField32(WithField32(Base(16), 0, 64), 16, 3)},
      {"colorsUsedHuge", WithField32(Base(8), 32, 65535)},
      {"colorsUsedPastFile", Cut(WithField32(Base(8), 32, 200), 14 + 40 + 16)},
      {"headerPastFile", Cut(Base(24), 14 + 20)},
      {"headerSizeHuge", WithField32(Base(24), 0, 0xffffffffu)},
      {"headerSizeUnknown", WithField32(Base(24), 0, 41)},
      {"offBitsAtLastByte", [] {
         Bytes bytes = Base(24);
         PutLittle32(bytes, 10, static_cast<std::uint32_t>(bytes.size() - 1));
         return bytes;
       }()},
      {"offBitsHuge", [] {
         Bytes bytes = Base(24);
         PutLittle32(bytes, 10, 0xffffffffu);
         return bytes;
       }()},
      {"runLengthAllOnes", [] {
         Bytes bytes = Cut(Base(8, 1), 14 + 40 + 1024);
         bytes.resize(bytes.size() + 300, 0xff);
         return bytes;
       }()},
      {"runLengthCutDelta", [] {
         Bytes bytes = Cut(Base(8, 1), 14 + 40 + 1024);
         bytes.insert(bytes.end(), {3, 1, 0, 2});
         return bytes;
       }()},
      {"coreHeaderHugeCount", WithField16(WithField32(Base(8), 0, 12), 10, 8)},
  };
  for (const std::uint16_t bitCount : std::initializer_list<std::uint16_t>{0, 2, 3, 7, 33, 64, 65535})
    cases.push_back({"bitCount" + std::to_string(bitCount), WithField16(Base(24), 14, bitCount)});
  return cases;
}

class DegeneratePictures : public testing::TestWithParam<Degenerate> {};

TEST_P(DegeneratePictures, PaintOnlyInsideAndAllocateNothingThatTheHeaderClaims) {
  const Degenerate& c = GetParam();
  std::optional<DibImage> image;
  {
    AllocationWatch watch;
    Expected<DibImage, BitmapProblem> read = readBitmapFile(MemoryBytes(c.file));
    EXPECT_LE(watch.largest(), c.file.size());
    ASSERT_EQ(!read && read.error() == BitmapProblem::TooManyPixels, c.tooManyPixels);
    if (c.tooManyPixels) return;
    ASSERT_TRUE(read);
    image = std::move(*read);
  }
  EXPECT_LE(pixelData(*image), image->size());

  MemoryDC dc(kSurfaceWidth, kSurfaceHeight);  // records nothing: only the blit's own memory counts
  Palette palette;
  bool hasPalette = false;
  {
    AllocationWatch watch;
    hasPalette = createPaletteFromDib(&*image, palette);
    EXPECT_LE(watch.largest(), kLargestPalette);
  }
  if (hasPalette) {
    EXPECT_EQ(palette.entries.size(), colorCount(*image));
  }

  const std::int32_t width = pixelWidth(*image);
  const std::int32_t height = pixelHeight(*image);
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  for (const Rect& rect : {Rect{0, 0, kSurfaceWidth, kSurfaceHeight}, Rect{kMin, kMin, kMax, kMax}, Rect{5, 3, 9, 40},
                           Rect{30, 30, 10, 10}, Rect{kMax - 1, 0, kMax, 10}}) {
    FillSurface(dc, kUntouched);
    {
      AllocationWatch watch;
      const int lines = blitImageRegion(dc, rect, &*image, height, hasPalette ? &palette : nullptr);
      EXPECT_GE(lines, 0);
      EXPECT_EQ(watch.largest(), 0u) << "the blit allocated";
    }
    for (int y = 0; y < kSurfaceHeight; ++y)
      for (int x = 0; x < kSurfaceWidth; ++x) {
        const bool inPicture = x < width && (height < 0 ? y < -std::int64_t{height} : y < height);
        if (!PtInRect(rect, {x, y}) || !inPicture) {
          ASSERT_EQ(dc.Pixel(x, y), kUntouched) << c.name << " wrote " << x << "," << y;
        }
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DegeneratePictures, testing::ValuesIn(Cases()),
                         CaseName());

TEST(DegeneratePictures, NothingIsPaintedWithoutAPaintableFormat) {
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(16, 16);
  for (const Bytes& file : {Sized(0, 6, 24), Sized(8, 0, 24), Sized(-8, 6, 24), WithField16(Base(24), 14, 7),
                            WithField32(Base(24), 16, 4), WithField32(Base(8, 1), 8, static_cast<std::uint32_t>(-6)),
                            Cut(Base(24), 14 + 20), WithField32(Base(24), 0, 41)}) {
    const std::optional<DibImage> image = ImageFromBytes(file);
    ASSERT_TRUE(image);
    FillSurface(dc, kUntouched);
    platform.calls.clear();
    EXPECT_EQ(blitImageRegion(dc, {0, 0, 16, 16}, &*image, pixelHeight(*image), nullptr), 0);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_EQ(dc.Pixel(0, 0), kUntouched);
  }
}

TEST(DegeneratePictures, TruncatedRowsPaintWhatTheBlockHolds) {
  const BmpSpec bmp{.width = 20, .height = 10, .bitCount = 24, .pixel = Pattern};
  const std::size_t stride = 60;
  const Bytes whole = MakeBmp(bmp);
  // Three stored rows (the bottom three) and 10 bytes of the fourth; the
  // block's 14 zero bytes follow them.
  const std::optional<DibImage> image = ImageFromBytes(Cut(whole, 14 + 40 + 3 * stride + 10));
  ASSERT_TRUE(image);
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(24, 12);
  FillSurface(dc, kUntouched);
  blitImageRegion(dc, {0, 0, 24, 12}, &*image, 10, nullptr);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 24; ++x) {
      std::uint32_t expected = kUntouched;
      if (x < 20 && y >= 7 && y < 10) expected = Opaque(Pattern(x, y));
      if (y == 6 && x < 3) expected = Opaque(Pattern(x, y));
      if (y == 6 && x >= 3 && x < 8) continue;  // the cut pixel and the zero tail
      ASSERT_EQ(dc.Pixel(x, y), expected) << x << "," << y;
    }
  for (int x = 4; x < 8; ++x) EXPECT_EQ(dc.Pixel(x, 6), Opaque(0)) << x;
}

TEST(DegeneratePictures, HugeTopDownRowsShowWhatIsThere) {
  // 100000 pixels a row: one whole row and 100 bytes of the next, of 800
  // rows (240 MB, within what a picture may ask for).
  BmpSpec bmp{.width = 100000, .height = -800, .bitCount = 24};
  Bytes rows(300000 + 100);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i * 7);
  bmp.rowBytes = rows;
  const std::optional<DibImage> image = ImageFromBytes(MakeBmp(bmp));
  ASSERT_TRUE(image);
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(kSurfaceWidth, 4);
  FillSurface(dc, kUntouched);
  EXPECT_EQ(blitImageRegion(dc, {0, 0, kSurfaceWidth, 4}, &*image, -800, nullptr), 4);
  auto stored = [&rows](std::size_t at) {
    return at < rows.size() ? rows[at] : std::uint8_t{0};  // then the block's zero tail
  };
  const int heldOfSecondRow = (100 + 14) / 3;
  for (int x = 0; x < kSurfaceWidth; ++x) {
    const std::size_t first = static_cast<std::size_t>(x) * 3;
    EXPECT_EQ(dc.Pixel(x, 0), Opaque(stored(first + 2) << 16 | stored(first + 1) << 8 | stored(first))) << x;
    const std::size_t second = 300000 + first;
    const std::uint32_t expected = x < heldOfSecondRow
                                       ? Opaque(stored(second + 2) << 16 | stored(second + 1) << 8 | stored(second))
                                       : kUntouched;
    EXPECT_EQ(dc.Pixel(x, 1), expected) << x;
    EXPECT_EQ(dc.Pixel(x, 2), kUntouched) << x;
  }
}

TEST(DegeneratePictures, IndexesPastTheTableAreBlack) {
  BmpSpec bmp{.width = 6, .height = 1, .bitCount = 8, .colorTable = {0x112233, 0x445566, 0x778899, 0xaabbcc},
               .pixel = [](int x, int) { return static_cast<std::uint32_t>(x < 4 ? x : 200 + x); }};
  const std::optional<DibImage> image = ImageFromBytes(MakeBmp(bmp));
  ASSERT_TRUE(image);
  ASSERT_EQ(colorCount(*image), 4);
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(6, 1);
  FillSurface(dc, kUntouched);
  blitImageRegion(dc, {0, 0, 6, 1}, &*image, 1, nullptr);
  const std::uint32_t expected[] = {0x112233, 0x445566, 0x778899, 0xaabbcc, 0, 0};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(dc.Pixel(x, 0), Opaque(expected[x])) << x;
}

// Files that are no pictures however they are named, and files far longer
// than their pictures: each costs what its picture needs and no wait.

// What reading a picture may allocate besides its block: the picture's own
// object and the slot's palette.
constexpr std::size_t kPictureAllowance = 64 * 1024;

// A picture of the given header at the start of a sparse file of `length`
// bytes, which holds no data past the picture.
std::string SparsePicture(const TempFolder& folder, const Bytes& picture, std::uintmax_t length) {
  const std::string path = folder.File("menu1.bmp");
  EXPECT_TRUE(WriteFileBytes(path, picture));
  std::filesystem::resize_file(path, length);
  return path;
}

TEST(PictureFiles, ASparseFileCostsOnlyWhatItsPictureNeeds) {
  TempFolder folder("sparse-picture");
  BmpSpec bmp{.width = 640, .height = 480, .bitCount = 8, .pixel = [](int x, int y) {
                return static_cast<std::uint32_t>((x + y) & 0xff);
              }};
  bmp.colorTable.assign(256, 0x336699);
  const Bytes picture = MakeBmp(bmp);
  const std::string path = SparsePicture(folder, picture, std::uintmax_t{2} << 30);
  ImageSlots slots(1);
  {
    AllocationWatch watch;
    ASSERT_TRUE(slots.loadImage(path, 0));
    EXPECT_LE(watch.total(), picture.size() + kPictureAllowance);
  }
  ASSERT_NE(slots.image(0), nullptr);
  EXPECT_EQ(slots.image(0)->size(), picture.size() - 14);
  EXPECT_TRUE(std::equal(picture.begin() + 14, picture.end(), slots.image(0)->data()));
}

TEST(PictureFiles, ASparseFileWhoseHeaderAsksTooMuchIsUnreadable) {
  TempFolder folder("sparse-picture");
  // 20000 x 20000 at 24 bits: 1.2 GB of rows, all of them in the file.
  const std::string path = SparsePicture(folder, Sized(20000, 20000, 24), std::uintmax_t{2} << 30);
  const Expected<PictureFile, BitmapProblem> file = PictureFile::Open(path);
  ASSERT_TRUE(file);
  AllocationWatch watch;
  const Expected<DibImage, BitmapProblem> read = readBitmapFile(*file);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), BitmapProblem::TooManyPixels);
  EXPECT_LE(watch.total(), kPictureAllowance);
}

TEST(PictureFiles, AFolderIsNoPicture) {
  TempFolder folder("odd-picture");
  std::filesystem::create_directory(folder / "menu2.bmp");
  ImageSlots slots(1);
  EXPECT_FALSE(slots.loadImage(folder.File("menu2.bmp"), 0));
  const Expected<PictureFile, BitmapProblem> file = PictureFile::Open(folder.File("menu2.bmp"));
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error(), BitmapProblem::NotRegularFile);
}

}  // namespace
