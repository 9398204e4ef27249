#pragma once
// The first video stream of an AVI file as its header list describes it,
// read from the start of the file, with where in the file lie the fields
// that say how its frames are coded, so that a reader can present them
// otherwise.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// A codec's four characters as the file stores them, first character in
// the lowest byte.
constexpr std::uint32_t FourCharacterCode(const char (&code)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

// Bitmap compressions that are no four-character code.
constexpr std::uint32_t kUncompressedRows = 0;
constexpr std::uint32_t kRunLength8 = 1;

struct AviVideoFormat {
  std::uint32_t handler = 0;      // the stream header's codec; 0 when it names none
  std::uint32_t compression = 0;  // the bitmap header's
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: uncompressed rows stored top-down
  std::uint16_t bitCount = 0;
  std::uint32_t colourCount = 0;     // table entries the bitmap header states; 0 means all
  std::size_t coloursPresent = 0;    // table entries the format chunk holds
  // Where the fields lie, counted from the start of the file.
  std::size_t handlerAt = 0;
  std::size_t heightAt = 0;
  std::size_t compressionAt = 0;
  std::size_t colourCountAt = 0;
};

// The format of the first video stream; none when the bytes are no AVI, or
// its first video stream has no stream header naming a codec or no bitmap
// header of at least 40 bytes, or those lie beyond the bytes given.
std::optional<AviVideoFormat> ReadAviVideoFormat(std::span<const std::uint8_t> fileStart);
