#include "common/dib_rle.h"

namespace {

// The decoder's position: x along the stored row, row counted from the
// first stored (bottom) row.
class RunWriter {
 public:
  RunWriter(const PaintWindow& window, std::int64_t rows) : window_(window), rows_(rows) { enterRow(); }

  void put(std::uint32_t color) {
    if (visibleRow_ && x_ >= window_.left && x_ < window_.right) *window_.pixel(x_, y_) = color;
    ++x_;
  }
  void endLine() { moveTo(0, row_ + 1); }
  void skip(std::int64_t dx, std::int64_t dy) { moveTo(x_ + dx, row_ + dy); }
  // Whether any row still to come can show in the window.
  bool more() const { return row_ < rows_ && window_.clientRow(row_) >= window_.top; }

 private:
  void moveTo(std::int64_t x, std::int64_t row) {
    x_ = x;
    row_ = row;
    enterRow();
  }
  void enterRow() {
    y_ = window_.clientRow(row_);
    visibleRow_ = row_ < rows_ && y_ >= window_.top && y_ < window_.bottom;
  }

  const PaintWindow& window_;
  std::int64_t rows_;
  std::int64_t x_ = 0;
  std::int64_t row_ = 0;
  std::int64_t y_ = 0;
  bool visibleRow_ = false;
};

}  // namespace

void paintRunLengthRows(const DibHeader& header, const ByteReader& block, const PixelColors& colors,
                        const PaintWindow& window) {
  const bool fourBits = header.compression == kCompressionRle4;
  RunWriter writer(window, header.height);
  std::uint64_t at = header.rowsOffset;
  while (writer.more() && block.holds(at, 2)) {
    const std::uint8_t count = block.u8(at);
    const std::uint8_t value = block.u8(at + 1);
    at += 2;
    if (count > 0) {  // a run of one index, or of two alternating nibbles
      for (int i = 0; i < count; ++i)
        writer.put(colors.indexed(fourBits ? (i % 2 ? value & 0x0f : value >> 4) : value));
      continue;
    }
    if (value == 0) {
      writer.endLine();
    } else if (value == 1) {
      break;  // end of the picture
    } else if (value == 2) {
      if (!block.holds(at, 2)) break;
      writer.skip(block.u8(at), block.u8(at + 1));
      at += 2;
    } else {  // `value` pixels stored as they are, padded to a 16-bit boundary
      const std::uint64_t bytes = fourBits ? (value + 1) / 2 : value;
      for (int i = 0; i < value; ++i) {
        const std::uint64_t position = at + (fourBits ? i / 2 : i);
        if (!block.holds(position, 1)) return;
        const std::uint8_t stored = block.u8(position);
        writer.put(colors.indexed(fourBits ? (i % 2 ? stored & 0x0f : stored >> 4) : stored));
      }
      at += bytes + bytes % 2;
    }
  }
}
