#pragma once
#include <cstdint>
#include <vector>

#include "base/byte_reader.h"
#include "common/dib_header.h"
#include "common/paint_window.h"
#include "common/pixel_colors.h"

// Run-length encoded rows of 8 or 4 bits, always stored bottom-up. The
// stream is walked once when the picture is read, to note where its stored
// rows begin; a paint starts near the first row it shows and stops after
// the last, so that it costs about the rows it paints.

// Where the decoder stands when it enters a stored row.
struct RunLengthRowStart {
  std::uint64_t at = 0;  // block offset of the next command
  std::int32_t row = 0;  // counted from the first stored (bottom) row
  std::int32_t x = 0;    // a delta may enter a row part way along
};

// A row start at most every this many rows, so that the index stays a
// fraction of the stream (two bytes end a line) and a paint decodes at most
// this many rows more than it shows.
inline constexpr std::int32_t kRowsBetweenStarts = 8;

// Row starts in stream order; the first is the stream's start.
using RunLengthIndex = std::vector<RunLengthRowStart>;

[[nodiscard]] RunLengthIndex IndexRunLengthRows(const DibHeader& header, const ByteReader& block);

// Only pixels inside the window are written. Pixels the stream skips
// (deltas, early ends of lines or of the picture) stay untouched, and
// decoding stops at the end of the block.
void PaintRunLengthRows(const DibHeader& header, const ByteReader& block, const RunLengthIndex& index,
                        const PixelColors& colors, const PaintWindow& window);
