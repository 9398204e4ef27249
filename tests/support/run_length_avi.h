#pragma once
// Makes an 8-bit Microsoft RLE clip for the video tests, which ffmpeg
// cannot encode: the frames of an uncompressed 8-bit AVI (as ffmpeg writes
// one with -pix_fmt pal8) run-length encoded into a new AVI with the same
// palette, size and rate.
#include <cstdint>
#include <optional>
#include <vector>

std::optional<std::vector<std::uint8_t>> RunLengthAviFrom(const std::vector<std::uint8_t>& palettedAvi);
