#include "media/avi_video_size.h"

#include <cstdlib>

#include "media/riff_chunks.h"
#include "media/video_frame.h"

namespace {

// The bitmap format of a stream list whose header says video; empty for
// other streams.
std::span<const std::uint8_t> VideoFormatOf(std::span<const std::uint8_t> stream) {
  bool video = false;
  std::span<const std::uint8_t> format;
  ForEachRiffChunk(stream, [&](std::span<const std::uint8_t> bytes, const RiffChunk& chunk) {
    if (RiffTag(bytes, chunk.at, "strh")) video = chunk.size >= 4 && RiffTag(bytes, chunk.at + 8, "vids");
    if (!video || !RiffTag(bytes, chunk.at, "strf")) return true;
    format = chunk.Contents(bytes);
    return false;
  });
  return format;
}

}  // namespace

bool ClaimsOversizedVideo(std::span<const std::uint8_t> fileStart) {
  bool oversized = false;
  ForEachAviStream(fileStart, [&](std::span<const std::uint8_t> stream) {
    const std::span<const std::uint8_t> format = VideoFormatOf(stream);
    constexpr std::size_t kSizeEnd = 12;  // header size, width, height
    if (format.size() >= kSizeEnd) {
      // The height is negative for pictures stored top row first.
      const long long width = static_cast<std::int32_t>(RiffWord(format, 4));
      const long long height = std::llabs(static_cast<std::int32_t>(RiffWord(format, 8)));
      oversized = width > kLargestVideoSide || height > kLargestVideoSide;
    }
    return !oversized;
  });
  return oversized;
}
