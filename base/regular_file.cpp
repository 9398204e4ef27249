// The parts of the regular-file reader that are the same on every system.
#include "base/regular_file.h"

#include <utility>

RegularFile::~RegularFile() {
  if (handle_ != kNoSystemHandle) CloseSystemHandle(handle_);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoSystemHandle)), identity_(other.identity_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != kNoSystemHandle) CloseSystemHandle(handle_);
    handle_ = std::exchange(other.handle_, kNoSystemHandle);
    identity_ = other.identity_;
  }
  return *this;
}

bool RegularFile::ReadAt(void* target, std::size_t length, std::uint64_t offset) const {
  const std::optional<std::size_t> got = ReadUpTo(target, length, offset);
  return got && *got == length;
}
