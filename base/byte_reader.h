#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian fields of a byte block, read with a bounds check: a field
// that does not lie wholly inside the block reads as 0, as the zero-filled
// memory past a short file would. Offsets are 64-bit so that offsets taken
// from a header cannot wrap.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> block) : data_(block.data()), size_(block.size()) {}

  std::size_t size() const { return size_; }
  const std::uint8_t* data() const { return data_; }
  // Whether count bytes from offset lie inside the block.
  [[nodiscard]] bool holds(std::uint64_t offset, std::uint64_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }

  std::uint8_t u8(std::uint64_t offset) const { return holds(offset, 1) ? data_[offset] : 0; }
  std::uint16_t u16(std::uint64_t offset) const {
    if (!holds(offset, 2)) return 0;
    return static_cast<std::uint16_t>(data_[offset] | data_[offset + 1] << 8);
  }
  std::uint32_t u32(std::uint64_t offset) const {
    if (!holds(offset, 4)) return 0;
    return static_cast<std::uint32_t>(data_[offset]) | static_cast<std::uint32_t>(data_[offset + 1]) << 8 |
           static_cast<std::uint32_t>(data_[offset + 2]) << 16 | static_cast<std::uint32_t>(data_[offset + 3]) << 24;
  }
  std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};
