#pragma once
#include <cstdint>
#include <span>

// Whether the header list at the start of an AVI file describes a video
// stream whose picture is wider or taller than kLargestVideoSide
// (video_frame.h), as its
// bitmap format states the size: what the demuxer announces and the old
// codecs' decoders allocate. Bytes that are no AVI, a header beyond them
// and a format too short to state a size claim nothing.
[[nodiscard]] bool ClaimsOversizedVideo(std::span<const std::uint8_t> fileStart);
