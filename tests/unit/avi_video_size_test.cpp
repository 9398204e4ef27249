// The picture sizes an AVI's header list claims, held to the largest video
// side before any media object reads the file: every video stream's
// bitmap format counts, nothing else does, and nothing is read past the
// bytes given.
#include "media/avi_video_size.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "media/video_frame.h"
#include "tests/support/avi_builder.h"

namespace {

using namespace avi_builder;

Bytes SizedStream(std::int32_t width, std::int32_t height) {
  return VideoStream(BitmapFormat{.width = width, .height = height, .bitCount = 24});
}

TEST(AviVideoSizeTest, AClaimBeyondTheLargestSideInAnyVideoStreamIsSeen) {
  struct Case {
    const char* what;
    Bytes file;
    bool oversized;
  };
  const Bytes largest = SizedStream(kLargestVideoSide, kLargestVideoSide);
  const Bytes wider = SizedStream(kLargestVideoSide + 1, 2);
  const std::vector<Case> cases = {
      {"the largest size", Avi({largest}), false},
      {"the largest size stored top row first", Avi({SizedStream(kLargestVideoSide, -kLargestVideoSide)}), false},
      {"one column more", Avi({wider}), true},
      {"one row more, top row first", Avi({SizedStream(2, -(kLargestVideoSide + 1))}), true},
      {"the most negative height", Avi({SizedStream(4, INT32_MIN)}), true},
      {"a width that reads as negative", Avi({SizedStream(-1, 4)}), false},
      {"the second stream", Avi({largest, SizedStream(65535, 65535)}), true},
      {"after a sound stream", Avi({SoundStream(), wider}), true},
      {"a sound stream's numbers are no picture", Avi({SoundStream()}), false},
      {"a format too short to state a size",
       Avi({List("strl", {Chunk("strh", StreamHeader("vids")), Chunk("strf", Bytes(8, 0xff))})}), false},
      {"no AVI", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
      {"nothing", Bytes{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ClaimsOversizedVideo(c.file), c.oversized) << c.what;

  // Cut short: only what is there is looked at.
  const Bytes file = Avi({wider});
  for (std::size_t length = 0; length < file.size(); length += 7) {
    EXPECT_FALSE(ClaimsOversizedVideo(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length))))
        << length;
  }
}

}  // namespace
