#include "tests/support/picture_test_support.h"

#include <algorithm>

std::optional<DibImage> ImageFromBytes(const std::vector<std::uint8_t>& bytes) {
  Expected<DibImage, BitmapProblem> read = readBitmapFile(MemoryBytes(bytes));
  if (!read) return std::nullopt;
  return std::move(*read);
}

DibImage ImageFromBlock(const std::vector<std::uint8_t>& block, std::uint32_t fileOffBits) {
  std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[std::max<std::size_t>(block.size(), 1)]);
  std::copy(block.begin(), block.end(), bytes.get());
  const DibHeader header = ReadDibHeader(ByteReader(block), block.size(), fileOffBits);
  return DibImage(std::move(bytes), block.size(), header, fileOffBits);
}

void FillSurface(DeviceContext& dc, std::uint32_t color) {
  const PixelSurface surface = dc.Surface();
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x) surface.pixels[y * surface.stride + x] = color;
}

ScriptedFile::ScriptedFile(std::vector<std::uint8_t> bytes, std::uint64_t claimedLength,
                           std::optional<std::uint64_t> faultAt)
    : bytes_(std::move(bytes)), claimedLength_(claimedLength), faultAt_(faultAt) {}

std::optional<std::size_t> ScriptedFile::ReadUpTo(std::span<std::uint8_t> target, std::uint64_t offset) const {
  if (faultAt_ && offset + target.size() > *faultAt_) return std::nullopt;
  return MemoryBytes(bytes_).ReadUpTo(target, offset);
}
