#include "tests/support/avi_frames.h"

#include "media/riff_chunks.h"

std::vector<std::vector<std::uint8_t>> AviVideoFrames(std::span<const std::uint8_t> avi) {
  std::vector<std::vector<std::uint8_t>> frames;
  if (avi.size() < 12 || !RiffTag(avi, 0, "RIFF") || !RiffTag(avi, 8, "AVI ")) return frames;
  ForEachRiffChunk(avi.subspan(12), [&](std::span<const std::uint8_t> file, const RiffChunk& list) {
    if (!IsRiffList(file, list, "movi")) return true;
    ForEachRiffChunk(list.Contents(file).subspan(4), [&](std::span<const std::uint8_t> movie, const RiffChunk& chunk) {
      if (RiffTag(movie, chunk.at, "00dc") || RiffTag(movie, chunk.at, "00db")) {
        const std::span<const std::uint8_t> contents = chunk.Contents(movie);
        frames.emplace_back(contents.begin(), contents.end());
      }
      return true;
    });
    return false;
  });
  return frames;
}
