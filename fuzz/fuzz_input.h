#pragma once
// How the fuzz targets read their input bytes, and how the seed maker
// writes them: one place for both directions, so seeds always mean what
// the targets take them to mean.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"

enum class ProfileOperation : std::uint8_t { Write = 0, DeleteSection = 1 };

// Profile input: one operation byte (its low bit), then section, key and
// value, each ended by a NUL byte, then the file's text up to the end.
struct ProfileCase {
  ProfileOperation operation = ProfileOperation::Write;
  std::string section;
  std::string key;
  std::string value;
  std::string document;
};
ProfileCase ReadProfileInput(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> ProfileInput(const std::string& section, const std::string& key, const std::string& value,
                                       const std::string& document, ProfileOperation operation);

// Bitmap input: a count byte (its low four bits), that many rectangles of
// four little-endian 32-bit values, then the bitmap file's bytes.
struct BitmapCase {
  std::vector<Rect> rects;
  std::vector<std::uint8_t> file;
};
BitmapCase ReadBitmapInput(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> BitmapInput(const std::vector<Rect>& rects, const std::vector<std::uint8_t>& file);

// Video input: one byte that chooses the decoder and its options, the
// picture's width and height less one (a byte each, so 1 to 256), then
// frames, each after two little-endian bytes of its length (a last frame
// cut short keeps what is there).
struct VideoCase {
  std::uint8_t choice = 0;
  int width = 1;
  int height = 1;
  std::vector<std::vector<std::uint8_t>> frames;
};
VideoCase ReadVideoInput(const std::uint8_t* data, std::size_t size);

// The old-codecs target's choice byte: bits 0 and 1 the decoder (0
// Cinepak, 1 Microsoft Video 1, 2 and 3 uncompressed rows), for rows bits 2
// and 3 the bit count (8, 16, 24, 32) and bit 4 top-down order.
enum class OldCodec { Cinepak, MsVideo1, Rows };
struct OldCodecChoice {
  OldCodec codec = OldCodec::Cinepak;
  int bitCount = 8;
  bool topDown = false;
};
OldCodecChoice ReadOldCodecChoice(std::uint8_t choice);
std::uint8_t OldCodecChoiceByte(const OldCodecChoice& choice);
std::vector<std::uint8_t> VideoInput(std::uint8_t choice, int width, int height,
                                     const std::vector<std::vector<std::uint8_t>>& frames);
