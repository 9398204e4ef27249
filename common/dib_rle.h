#pragma once
#include "common/byte_reader.h"
#include "common/dib_header.h"
#include "common/paint_window.h"
#include "common/pixel_colors.h"

// Run-length encoded rows of 8 or 4 bits (always stored bottom-up), decoded
// from the start of the stream on every paint; only pixels inside the
// window are written. Pixels the stream skips (deltas, early ends of lines
// or of the picture) stay untouched, and decoding stops at the end of the
// block.
void paintRunLengthRows(const DibHeader& header, const ByteReader& block, const PixelColors& colors,
                        const PaintWindow& window);
