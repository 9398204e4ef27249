#pragma once
// Helpers for the picture tests: pictures from bytes, files that misbehave
// on purpose, surfaces filled with a sentinel.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/device_context.h"
#include "common/byte_source.h"
#include "common/dib_image.h"

// A colour no decoder produces (its alpha is not 0xff), so a pixel that
// still holds it was not written.
inline constexpr std::uint32_t kUntouched = 0x12345678u;

inline std::uint32_t Opaque(std::uint32_t rgb) { return 0xff000000u | (rgb & 0xffffffu); }

std::optional<DibImage> ImageFromBytes(const std::vector<std::uint8_t>& bytes);
// A picture of exactly this block (a file without its file header), which
// no file would give: for blocks that end where a test wants them to.
DibImage ImageFromBlock(const std::vector<std::uint8_t>& block, std::uint32_t fileOffBits);

void FillSurface(DeviceContext& dc, std::uint32_t color);

// A read-only file whose length and behaviour a test chooses: it claims
// `claimedLength` bytes, delivers `bytes`, and fails a read that reaches
// `faultAt`.
class ScriptedFile : public ByteSource {
 public:
  ScriptedFile(std::vector<std::uint8_t> bytes, std::uint64_t claimedLength,
               std::optional<std::uint64_t> faultAt = std::nullopt);

  std::uint64_t size() const override { return claimedLength_; }
  std::optional<std::size_t> ReadUpTo(std::span<std::uint8_t> target, std::uint64_t offset) const override;

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t claimedLength_;
  std::optional<std::uint64_t> faultAt_;
};
