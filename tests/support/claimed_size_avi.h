#pragma once
// A copy of an AVI whose headers claim another picture size than its
// frames have: the main header, the first video stream's frame rectangle
// and its bitmap format all give `width` x `height`, as a damaged or
// hostile file on a stick would.
#include <cstdint>
#include <optional>
#include <vector>

std::optional<std::vector<std::uint8_t>> WithClaimedSize(const std::vector<std::uint8_t>& avi, std::int32_t width,
                                                         std::int32_t height);

// A copy whose header list starts with `junk` bytes of padding, so that
// the streams are described only that far into the file.
std::vector<std::uint8_t> WithPaddedHeader(const std::vector<std::uint8_t>& avi, std::size_t junk);
