#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

// Bytes read by position from something of a fixed length: a file opened
// for reading, or bytes already in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The length when it was opened.
  virtual std::uint64_t size() const = 0;
  // Up to target.size() bytes from offset, fewer where the source ends; no
  // value on a read fault.
  [[nodiscard]] virtual std::optional<std::size_t> ReadUpTo(std::span<std::uint8_t> target,
                                                            std::uint64_t offset) const = 0;
};

// Bytes in memory, owned elsewhere.
class MemoryBytes : public ByteSource {
 public:
  explicit MemoryBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::optional<std::size_t> ReadUpTo(std::span<std::uint8_t> target, std::uint64_t offset) const override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::uint64_t>(target.size(), bytes_.size() - offset);
    if (count > 0) std::memcpy(target.data(), bytes_.data() + offset, count);
    return count;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};
