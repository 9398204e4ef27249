#pragma once
#include <cstdint>

// The sides of the programs' windows, worked out from a picture's header.
// A header may claim any 32-bit size, so sums are made in 64 bits and kept
// to what the platform's int coordinates hold.

int ClampToInt(std::int64_t value);

// The magnitude of a picture side: a picture stored top-down gives its
// height negated, and still shows that many rows.
std::int64_t PictureExtent(std::int32_t side);

// The outer side of the window whose client area fits a picture side:
// the picture's extent plus `frame`, the edges and bars along that side.
int OuterWindowSide(std::int32_t pictureSide, std::int64_t frame);
