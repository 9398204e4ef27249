#include "media/avi_video_format.h"

#include "media/riff_chunks.h"

namespace {

constexpr std::size_t kStreamHeaderSize = 8;  // the stream's type and its codec
constexpr std::size_t kBitmapHeaderSize = 40;

std::size_t OffsetIn(std::span<const std::uint8_t> file, std::span<const std::uint8_t> part) {
  return static_cast<std::size_t>(part.data() - file.data());
}

// The format of a stream list that describes video; none for other streams
// and for video whose headers are short or missing.
std::optional<AviVideoFormat> VideoStreamFormat(std::span<const std::uint8_t> file,
                                                std::span<const std::uint8_t> stream, bool& video) {
  std::optional<AviVideoFormat> found;
  std::optional<std::size_t> handlerAt;
  ForEachRiffChunk(stream, [&](std::span<const std::uint8_t> bytes, const RiffChunk& chunk) {
    if (RiffTag(bytes, chunk.at, "strh")) {
      video = chunk.size >= 4 && RiffTag(bytes, chunk.at + 8, "vids");
      if (video && chunk.size >= kStreamHeaderSize) handlerAt = OffsetIn(file, chunk.Contents(bytes)) + 4;
      return video;
    }
    if (!video || !RiffTag(bytes, chunk.at, "strf")) return true;
    const std::span<const std::uint8_t> format = chunk.Contents(bytes);
    if (!handlerAt || format.size() < kBitmapHeaderSize) return false;
    const std::size_t headerSize = RiffWord(format, 0);
    if (headerSize < kBitmapHeaderSize || headerSize > format.size()) return false;
    const std::size_t formatAt = OffsetIn(file, format);
    AviVideoFormat result;
    result.handler = RiffWord(file, *handlerAt);
    result.width = static_cast<std::int32_t>(RiffWord(format, 4));
    result.height = static_cast<std::int32_t>(RiffWord(format, 8));
    result.bitCount = static_cast<std::uint16_t>(format[14] | format[15] << 8);
    result.compression = RiffWord(format, 16);
    result.colourCount = RiffWord(format, 32);
    result.coloursPresent = (format.size() - headerSize) / 4;
    result.handlerAt = *handlerAt;
    result.heightAt = formatAt + 8;
    result.compressionAt = formatAt + 16;
    result.colourCountAt = formatAt + 32;
    found = result;
    return false;
  });
  return found;
}

}  // namespace

std::optional<AviVideoFormat> ReadAviVideoFormat(std::span<const std::uint8_t> fileStart) {
  std::optional<AviVideoFormat> format;
  ForEachAviStream(fileStart, [&](std::span<const std::uint8_t> stream) {
    bool video = false;
    format = VideoStreamFormat(fileStart, stream, video);
    return !video;  // the first video stream decides
  });
  return format;
}
