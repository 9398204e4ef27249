#pragma once
// A picture stored as a Windows BMP that every program of the system reads:
// a 14-byte file header, a 40-byte header and uncompressed rows from the
// bottom up, each padded to four bytes.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/rgb_picture.h"

// Pictures larger than this on either side are not made: the painting and
// the window cap their sides there too.
inline constexpr int kLargestEncodedSide = 8192;

// 8 bits with a colour table of the picture's own colours (in the order
// they first appear, from the top left) when it has at most 256 of them,
// else 24 bits. None for a picture of no pixels, larger than
// kLargestEncodedSide, or whose pixels do not match its size.
std::optional<std::vector<std::uint8_t>> EncodeBmp(const RgbPicture& picture);
