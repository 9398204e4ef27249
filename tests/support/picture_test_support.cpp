#include "tests/support/picture_test_support.h"

#include <sstream>
#include <string>

std::optional<DibImage> ImageFromBytes(const std::vector<std::uint8_t>& bytes) {
  std::istringstream file(std::string(bytes.begin(), bytes.end()), std::ios::binary);
  return readBitmapFile(file);
}

void FillSurface(DeviceContext& dc, std::uint32_t color) {
  const PixelSurface surface = dc.Surface();
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x) surface.pixels[y * surface.stride + x] = color;
}

ScriptedFile::ScriptedFile(std::vector<std::uint8_t> bytes, std::uint64_t claimedLength,
                           std::optional<std::uint64_t> faultAt)
    : bytes_(bytes.begin(), bytes.end()), claimedLength_(claimedLength), faultAt_(faultAt) {}

// One byte at a time, so that a fault lands exactly where it was asked for.
ScriptedFile::int_type ScriptedFile::underflow() {
  if (faultAt_ && position_ >= *faultAt_) throw std::ios::failure("read fault");
  if (position_ >= bytes_.size()) return traits_type::eof();
  current_ = bytes_[position_++];
  setg(&current_, &current_, &current_ + 1);
  return traits_type::to_int_type(current_);
}

ScriptedFile::pos_type ScriptedFile::seekoff(off_type offset, std::ios::seekdir direction, std::ios::openmode) {
  std::uint64_t base = position_ - static_cast<std::uint64_t>(egptr() - gptr());
  if (direction == std::ios::beg) base = 0;
  if (direction == std::ios::end) base = claimedLength_;
  return seekpos(pos_type(static_cast<off_type>(base) + offset), std::ios::in);
}

ScriptedFile::pos_type ScriptedFile::seekpos(pos_type position, std::ios::openmode) {
  if (position < 0) return pos_type(off_type(-1));
  position_ = static_cast<std::uint64_t>(static_cast<off_type>(position));
  setg(nullptr, nullptr, nullptr);
  return position;
}
