// The blit against an independent encoder and decoder: ImageMagick writes a
// picture in each bitmap variant and decodes it again; our decoding of the
// same file must give the same pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "common/dib_image.h"
#include "common/image_painting.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_test_support.h"
#include "tests/support/recording_platform.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 37;  // odd, so that rows are padded at every depth
constexpr int kHeight = 23;

bool HaveConvert() { return std::system("command -v convert > /dev/null 2>&1") == 0; }

bool RunCommand(const std::string& command) { return std::system((command + " 2>&1").c_str()) == 0; }

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Gradients, flat areas (runs for run-length coding) and fine detail.
bool WriteSource(const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << kWidth << " " << kHeight << "\n255\n";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      unsigned char rgb[3] = {static_cast<unsigned char>(x * 255 / (kWidth - 1)),
                              static_cast<unsigned char>(y * 255 / (kHeight - 1)), 128};
      if (x >= 5 && x < 15 && y >= 3 && y < 9) rgb[0] = 220, rgb[1] = 20, rgb[2] = 30;
      if (x >= 20 && y >= 14) rgb[0] = rgb[1] = rgb[2] = 250;
      if (x >= 24 && x < 32 && y >= 16 && (x + y) % 2) rgb[0] = 10, rgb[1] = 60, rgb[2] = 200;
      file.write(reinterpret_cast<const char*>(rgb), 3);
    }
  return static_cast<bool>(file);
}

struct Variant {
  const char* name;
  std::string options;  // before the output file
  std::string format;   // ImageMagick's coder prefix
  std::uint32_t headerSize;
  int bitCount;
  std::uint32_t compression;
};

void PrintTo(const Variant& v, std::ostream* out) { *out << v.name; }

std::uint32_t Little(const Bytes& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes.at(at + i);
  return value;
}

class Crosscheck : public testing::TestWithParam<Variant> {};

TEST_P(Crosscheck, BlitMatchesTheIndependentDecoder) {
  if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const Variant& v = GetParam();
  TempFolder folder;
  const std::filesystem::path source = folder / "source.ppm";
  const std::filesystem::path bitmap = folder / "picture.bmp";
  const std::filesystem::path decoded = folder / "decoded.rgb";
  ASSERT_TRUE(WriteSource(source));
  ASSERT_TRUE(RunCommand("convert '" + source.string() + "' " + v.options + " " + v.format + ":'" + bitmap.string() + "'"));
  ASSERT_TRUE(RunCommand("convert '" + bitmap.string() + "' -depth 8 rgb:'" + decoded.string() + "'"));

  const Bytes file = ReadAll(bitmap);
  ASSERT_GT(file.size(), 30u);
  // The variant is what it claims to be.
  const std::uint32_t headerSize = Little(file, 14, 4);
  ASSERT_EQ(headerSize, v.headerSize);
  ASSERT_EQ(Little(file, headerSize == 12 ? 24 : 28, 2), static_cast<std::uint32_t>(v.bitCount));
  if (headerSize != 12) {
    ASSERT_EQ(Little(file, 30, 4), v.compression);
  }

  const Bytes expected = ReadAll(decoded);
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kWidth * kHeight * 3));

  const std::optional<DibImage> image = ImageFromBytes(ReadAll(bitmap));
  ASSERT_TRUE(image);
  ASSERT_EQ(pixelWidth(*image), kWidth);
  ASSERT_EQ(pixelHeight(*image), kHeight);
  RecordingPlatform platform;
  RecordingDC dc(platform, 1);
  dc.Resize(kWidth, kHeight);
  FillSurface(dc, kUntouched);
  EXPECT_EQ(blitImageRegion(dc, {0, 0, kWidth, kHeight}, &*image, kHeight, nullptr), kHeight);
  int mismatches = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 3;
      const std::uint32_t want = Opaque(static_cast<std::uint32_t>(expected[at]) << 16 |
                                        static_cast<std::uint32_t>(expected[at + 1]) << 8 | expected[at + 2]);
      if (dc.Pixel(x, y) != want && ++mismatches <= 5)
        ADD_FAILURE() << v.name << " at " << x << "," << y << ": " << std::hex << dc.Pixel(x, y) << " want " << want;
    }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, Crosscheck,
    testing::Values(Variant{"info24", "", "BMP3", 40, 24, 0},
                    Variant{"info8", "-type Palette -compress None", "BMP3", 40, 8, 0},
                    Variant{"info4", "-colors 16 -compress None", "BMP3", 40, 4, 0},
                    Variant{"info1", "-monochrome", "BMP3", 40, 1, 0},
                    Variant{"runLength8", "-type Palette -compress RLE", "BMP3", 40, 8, 1},
                    Variant{"info32", "-alpha on -define bmp3:alpha=true", "BMP3", 40, 32, 0},
                    Variant{"core24", "", "BMP2", 12, 24, 0},
                    Variant{"core4", "-colors 16", "BMP2", 12, 4, 0},
                    Variant{"core1", "-monochrome", "BMP2", 12, 1, 0},
                    Variant{"v5masks32", "-alpha on -define bmp:format=bmp4", "BMP", 124, 32, 3},
                    Variant{"v5rgb565", "-define bmp:subtype=RGB565", "BMP", 124, 16, 3},
                    Variant{"v5rgb555", "-define bmp:subtype=RGB555", "BMP", 124, 16, 3}),
    CaseName());

}  // namespace
