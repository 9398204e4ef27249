#pragma once
// Helpers for the picture tests: pictures from bytes, files that misbehave
// on purpose, surfaces filled with a sentinel.
#include <cstdint>
#include <ios>
#include <optional>
#include <streambuf>
#include <vector>

#include "common/dib_image.h"
#include "platform/device_context.h"

// A colour no decoder produces (its alpha is not 0xff), so a pixel that
// still holds it was not written.
inline constexpr std::uint32_t kUntouched = 0x12345678u;

inline std::uint32_t Opaque(std::uint32_t rgb) { return 0xff000000u | (rgb & 0xffffffu); }

std::optional<DibImage> ImageFromBytes(const std::vector<std::uint8_t>& bytes);

void FillSurface(DeviceContext& dc, std::uint32_t color);

// A read-only file whose length and behaviour a test chooses: it claims
// `claimedLength` bytes, delivers `bytes`, and raises the file layer's
// error once a read reaches `faultAt`.
class ScriptedFile : public std::streambuf {
 public:
  ScriptedFile(std::vector<std::uint8_t> bytes, std::uint64_t claimedLength,
               std::optional<std::uint64_t> faultAt = std::nullopt);

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios::seekdir direction, std::ios::openmode which) override;
  pos_type seekpos(pos_type position, std::ios::openmode which) override;

 private:
  std::vector<char> bytes_;
  std::uint64_t claimedLength_;
  std::optional<std::uint64_t> faultAt_;
  std::uint64_t position_ = 0;
  char current_ = 0;
};
