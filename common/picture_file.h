#pragma once
#include <string>

#include "common/bitmap_problem.h"
#include "common/byte_source.h"
#include "common/expected.h"
#include "base/regular_file.h"

// A picture file opened for reading by position. Only regular files (links
// followed) open, and the open never waits: a FIFO or device of a
// picture's name counts as no picture at once.
class PictureFile : public ByteSource {
 public:
  [[nodiscard]] static Expected<PictureFile, BitmapProblem> Open(const std::string& path);

  std::uint64_t size() const override { return file_.size(); }
  std::optional<std::size_t> ReadUpTo(std::span<std::uint8_t> target, std::uint64_t offset) const override {
    return file_.ReadUpTo(target.data(), target.size(), offset);
  }

 private:
  explicit PictureFile(RegularFile file) : file_(std::move(file)) {}
  RegularFile file_;
};
