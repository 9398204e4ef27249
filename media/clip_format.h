#pragma once
// Whether the player decodes a clip's video, from the clip's own headers:
// its own decoders and the few it carries for the rest, the same on every
// machine.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "media/avi_video_format.h"

// The headers of a clip or sound lie well within this many bytes of the
// file's start.
inline constexpr std::size_t kMediaHeaderBytes = 256 * 1024;

// Whether the bytes begin an AVI file.
bool IsAviFile(std::span<const std::uint8_t> fileStart);

// Motion JPEG, Cinepak, Microsoft Video 1 of 16 bits, Microsoft run-length
// of 8 bits, uncompressed frames of 8, 16, 24 or 32 bits.
bool PlayerDecodes(const AviVideoFormat& format);
// The formats of which PlayerDecodes is true, in words.
inline constexpr char kDecodedClipFormats[] =
    "Motion JPEG, Cinepak, Microsoft Video 1 (16 bits), Microsoft run-length (8 bits) or uncompressed frames";
// The bitmap compression in words: "uncompressed", "run-length", or its
// code as stored ("XVID"), bytes outside printable ASCII as "?".
std::string CompressionName(std::uint32_t compression);
