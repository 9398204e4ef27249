#include "common/dib_rle.h"

#include <algorithm>

namespace {

// One command of the stream, as it is stored.
struct RunCommand {
  enum Kind { Run, Literal, EndOfLine, EndOfPicture, Delta, StreamEnds };
  Kind kind = StreamEnds;
  int count = 0;            // pixels of a run or a literal
  std::uint8_t value = 0;   // a run's index byte (two nibbles at 4 bits)
  std::uint64_t pixels = 0; // block offset of a literal's stored pixels
  int dx = 0;
  int dy = 0;
};

// Reads commands one after another from a block offset on; a command cut
// off by the block's end reads as the stream's end.
class RunLengthStream {
 public:
  RunLengthStream(const ByteReader& block, bool fourBits, std::uint64_t at)
      : block_(block), fourBits_(fourBits), at_(at) {}

  std::uint64_t at() const { return at_; }

  RunCommand Next() {
    RunCommand command;
    if (!block_.holds(at_, 2)) return command;
    const std::uint8_t first = block_.u8(at_);
    const std::uint8_t second = block_.u8(at_ + 1);
    at_ += 2;
    if (first > 0) {  // a run of one index, or of two alternating nibbles
      command.kind = RunCommand::Run;
      command.count = first;
      command.value = second;
    } else if (second == 0) {
      command.kind = RunCommand::EndOfLine;
    } else if (second == 1) {
      command.kind = RunCommand::EndOfPicture;
    } else if (second == 2) {
      if (!block_.holds(at_, 2)) return command;
      command.kind = RunCommand::Delta;
      command.dx = block_.u8(at_);
      command.dy = block_.u8(at_ + 1);
      at_ += 2;
    } else {  // `second` pixels stored as they are, padded to a 16-bit boundary
      command.kind = RunCommand::Literal;
      command.count = second;
      command.pixels = at_;
      const std::uint64_t bytes = fourBits_ ? (second + 1) / 2 : second;
      at_ += bytes + bytes % 2;
    }
    return command;
  }

 private:
  const ByteReader& block_;
  bool fourBits_;
  std::uint64_t at_;
};

// The decoder's position: x along the stored row, row counted from the
// first stored (bottom) row. Writes a pixel only where the window shows it.
class RunWriter {
 public:
  RunWriter(const PaintWindow& window, std::int64_t rows, const RunLengthRowStart& start)
      : window_(window), rows_(rows), x_(start.x), row_(start.row) {
    EnterRow();
  }

  void Put(std::uint32_t color) {
    if (visibleRow_ && x_ >= window_.left && x_ < window_.right) *window_.pixel(x_, y_) = color;
    ++x_;
  }
  void EndLine() { MoveTo(0, row_ + 1); }
  void Skip(std::int64_t dx, std::int64_t dy) { MoveTo(x_ + dx, row_ + dy); }
  // Whether any row still to come can show in the window.
  bool more() const { return row_ < rows_ && window_.clientRow(row_) >= window_.top; }

 private:
  void MoveTo(std::int64_t x, std::int64_t row) {
    x_ = x;
    row_ = row;
    EnterRow();
  }
  void EnterRow() {
    y_ = window_.clientRow(row_);
    visibleRow_ = row_ < rows_ && y_ >= window_.top && y_ < window_.bottom;
  }

  const PaintWindow& window_;
  std::int64_t rows_;
  std::int64_t x_;
  std::int64_t row_;
  std::int64_t y_ = 0;
  bool visibleRow_ = false;
};

std::uint8_t Nibble(std::uint8_t byte, int i) { return i % 2 ? byte & 0x0f : byte >> 4; }

void PaintRun(const RunCommand& run, bool fourBits, const PixelColors& colors, RunWriter& writer) {
  for (int i = 0; i < run.count; ++i) writer.Put(colors.indexed(fourBits ? Nibble(run.value, i) : run.value));
}

// False when the literal's pixels run past the block's end.
bool PaintLiteral(const RunCommand& literal, bool fourBits, const ByteReader& block, const PixelColors& colors,
                  RunWriter& writer) {
  for (int i = 0; i < literal.count; ++i) {
    const std::uint64_t position = literal.pixels + (fourBits ? i / 2 : i);
    if (!block.holds(position, 1)) return false;
    const std::uint8_t stored = block.u8(position);
    writer.Put(colors.indexed(fourBits ? Nibble(stored, i) : stored));
  }
  return true;
}

// The last row start at or before the stored row: decoding from there
// reaches the row as decoding from the stream's start would.
const RunLengthRowStart& StartFor(const RunLengthIndex& index, std::int64_t row) {
  const auto after = std::upper_bound(index.begin(), index.end(), row,
                                      [](std::int64_t wanted, const RunLengthRowStart& start) { return wanted < start.row; });
  return after == index.begin() ? index.front() : *(after - 1);
}

}  // namespace

RunLengthIndex IndexRunLengthRows(const DibHeader& header, const ByteReader& block) {
  RunLengthIndex index{RunLengthRowStart{header.rowsOffset, 0, 0}};
  RunLengthStream stream(block, header.compression == kCompressionRle4, header.rowsOffset);
  const std::int64_t rows = header.height;
  std::int64_t x = 0;
  std::int64_t row = 0;
  while (row < rows) {
    const RunCommand command = stream.Next();
    switch (command.kind) {
      case RunCommand::Run:
      case RunCommand::Literal: x += command.count; continue;
      case RunCommand::EndOfLine: x = 0; ++row; break;
      case RunCommand::Delta:
        x += command.dx;
        if (command.dy == 0) continue;
        row += command.dy;
        break;
      case RunCommand::EndOfPicture:
      case RunCommand::StreamEnds: return index;
    }
    // Rows are below 2^31; a position past the row's end paints nothing
    // until the next line, wherever past it lies, so it is kept as the end.
    if (row < rows && row - index.back().row >= kRowsBetweenStarts)
      index.push_back({stream.at(), static_cast<std::int32_t>(row),
                       static_cast<std::int32_t>(std::min<std::int64_t>(x, header.width))});
  }
  return index;
}

void PaintRunLengthRows(const DibHeader& header, const ByteReader& block, const RunLengthIndex& index,
                        const PixelColors& colors, const PaintWindow& window) {
  if (index.empty()) return;
  const bool fourBits = header.compression == kCompressionRle4;
  // The lowest stored row the window shows is the first the stream reaches.
  const RunLengthRowStart& start = StartFor(index, window.storedRow(window.bottom - 1));
  RunWriter writer(window, header.height, start);
  RunLengthStream stream(block, fourBits, start.at);
  while (writer.more()) {
    const RunCommand command = stream.Next();
    switch (command.kind) {
      case RunCommand::Run: PaintRun(command, fourBits, colors, writer); break;
      case RunCommand::Literal:
        if (!PaintLiteral(command, fourBits, block, colors, writer)) return;
        break;
      case RunCommand::EndOfLine: writer.EndLine(); break;
      case RunCommand::Delta: writer.Skip(command.dx, command.dy); break;
      case RunCommand::EndOfPicture:
      case RunCommand::StreamEnds: return;
    }
  }
}
