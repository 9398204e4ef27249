#include "media/wave_format.h"

#include "media/riff_chunks.h"

namespace {

constexpr std::size_t kFormatSize = 16;

std::uint16_t HalfWord(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

bool IsWaveFile(std::span<const std::uint8_t> fileStart) {
  return fileStart.size() >= 12 && RiffTag(fileStart, 0, "RIFF") && RiffTag(fileStart, 8, "WAVE");
}

std::optional<WaveFormat> ReadWaveFormat(std::span<const std::uint8_t> fileStart) {
  if (!IsWaveFile(fileStart)) return std::nullopt;
  std::optional<WaveFormat> found;
  // The stated length is unreliable: what was read bounds the walk.
  ForEachRiffChunk(fileStart.subspan(12), [&](std::span<const std::uint8_t> chunks, const RiffChunk& chunk) {
    if (!RiffTag(chunks, chunk.at, "fmt ")) return true;
    const std::span<const std::uint8_t> format = chunk.Contents(chunks);
    if (format.size() >= kFormatSize) found = WaveFormat{HalfWord(format, 0), HalfWord(format, 2), HalfWord(format, 14)};
    return false;
  });
  return found;
}

bool PlayerPlays(const WaveFormat& format) {
  return format.formatTag == kPcmFormatTag && format.channels >= 1 &&
         (format.bitsPerSample == 8 || format.bitsPerSample == 16);
}
