#pragma once
// Motion JPEG frames of many cameras and capture cards leave out their
// Huffman tables: the format then means the standard ones, those of the
// JPEG standard's annex K, which a decoder of still pictures may not know.
#include <cstdint>
#include <span>
#include <vector>

// The frame as a complete JPEG picture: when no Huffman table (DHT) comes
// before its first frame header (SOFn) or scan (SOS), a segment of the
// four standard tables is put in front of that marker. A frame with tables
// of its own, or one whose markers cannot be followed that far within its
// bytes, comes back as it is.
std::vector<std::uint8_t> WithHuffmanTables(std::span<const std::uint8_t> frame);
