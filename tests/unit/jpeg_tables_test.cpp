// The standard Huffman tables put into Motion JPEG frames that leave them
// out: a picture ffmpeg writes with the standard tables, taken out of it,
// comes back byte for byte; frames with tables of their own and frames
// whose markers cannot be followed stay as they are.
#include "media/jpeg_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

bool RunCommand(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()) == 0; }

std::optional<Bytes> Picture(const TempFolder& folder, const std::string& huffman) {
  const std::string path = folder.File(huffman + ".jpg");
  if (!RunCommand("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48 -frames:v 1 -c:v mjpeg -huffman " + huffman + " '" +
           path + "'"))
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The picture without its DHT segments; none when it has none.
std::optional<Bytes> WithoutTables(const Bytes& picture) {
  Bytes stripped(picture.begin(), picture.begin() + 2);
  bool found = false;
  for (std::size_t at = 2; at + 4 <= picture.size();) {
    const std::size_t length = static_cast<std::size_t>(picture[at + 2]) << 8 | picture[at + 3];
    if (picture[at + 1] == 0xDA) {
      stripped.insert(stripped.end(), picture.begin() + static_cast<std::ptrdiff_t>(at), picture.end());
      break;
    }
    if (picture[at + 1] == 0xC4) {
      found = true;
    } else {
      stripped.insert(stripped.end(), picture.begin() + static_cast<std::ptrdiff_t>(at),
                      picture.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
    }
    at += 2 + length;
  }
  return found ? std::optional(stripped) : std::nullopt;
}

class JpegTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RunCommand("ffmpeg -version")) GTEST_SKIP() << "ffmpeg is not installed";
  }
  TempFolder folder_{"jpeg-tables"};
};

TEST_F(JpegTablesTest, AFrameWithoutTablesGetsTheStandardOnes) {
  const std::optional<Bytes> standard = Picture(folder_, "default");
  ASSERT_TRUE(standard) << "ffmpeg could not write the picture";
  const std::optional<Bytes> stripped = WithoutTables(*standard);
  ASSERT_TRUE(stripped) << "ffmpeg wrote no tables";
  ASSERT_LT(stripped->size(), standard->size());
  EXPECT_EQ(WithHuffmanTables(*stripped), *standard);
}

TEST_F(JpegTablesTest, AFrameWithTablesOfItsOwnStaysAsItIs) {
  const std::optional<Bytes> optimal = Picture(folder_, "optimal");
  ASSERT_TRUE(optimal) << "ffmpeg could not write the picture";
  EXPECT_EQ(WithHuffmanTables(*optimal), *optimal);
}

TEST_F(JpegTablesTest, FramesWhoseMarkersCannotBeFollowedStayAsTheyAre) {
  const std::optional<Bytes> standard = Picture(folder_, "default");
  ASSERT_TRUE(standard);
  const Bytes stripped = WithoutTables(*standard).value_or(Bytes{});
  Bytes zeroLength = stripped;
  zeroLength[4] = 0, zeroLength[5] = 0;  // the first segment's length
  Bytes noMarker = stripped;
  noMarker[2] = 0x00;
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"nothing", {}},
      {"no start of image", Bytes(stripped.begin() + 2, stripped.end())},
      {"a segment of length 0", zeroLength},
      {"no marker where one belongs", noMarker},
      {"cut before the frame header", Bytes(stripped.begin(), stripped.begin() + 10)},
  };
  for (const auto& [what, frame] : cases) {
    EXPECT_EQ(WithHuffmanTables(frame), frame) << what;
  }
  // Every cut of the picture is read within its bytes (the sanitizers watch).
  for (std::size_t length = 0; length < stripped.size(); length += 17) {
    (void)WithHuffmanTables(std::span(stripped.data(), length));
  }
}

}  // namespace
