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
