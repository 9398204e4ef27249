#pragma once
// The frames of an AVI file as its movie list stores them, for the tests
// and the fuzz seeds that feed a decoder the frames of real clips.
#include <cstdint>
#include <span>
#include <vector>

// The chunks of the first stream's frames ("00dc", "00db"), in file order;
// nothing when the bytes are no AVI or have no movie list.
std::vector<std::vector<std::uint8_t>> AviVideoFrames(std::span<const std::uint8_t> avi);
