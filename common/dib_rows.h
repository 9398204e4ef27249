#pragma once
#include "base/byte_reader.h"
#include "common/dib_header.h"
#include "common/paint_window.h"
#include "common/pixel_colors.h"

// Uncompressed rows, bottom-up or top-down, each padded to 4 bytes. Only
// bytes inside the block are read: of a row cut short by the block's end,
// the pixels whose bytes it holds are painted.
void PaintUncompressedRows(const DibHeader& header, const ByteReader& block, const PixelColors& colors,
                           const PaintWindow& window);
