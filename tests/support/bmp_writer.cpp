#include "tests/support/bmp_writer.h"

#include <bit>
#include <fstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

bool HasBitFields(const BmpSpec& bmp) { return bmp.compression == 3 || bmp.compression == 6; }

std::vector<std::uint32_t> MasksOf(const BmpSpec& bmp) {
  if (!bmp.masks.empty()) return bmp.masks;
  if (bmp.bitCount == 16) return {0x7c00, 0x03e0, 0x001f};
  return {0xff0000, 0x00ff00, 0x0000ff};
}

// An 8-bit channel in the bits of mask: its top bits when the mask is
// narrower, shifted up when it is wider.
std::uint32_t IntoMask(std::uint32_t channel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::bit_width(mask >> shift);
  const std::uint32_t value = bits <= 8 ? channel >> (8 - bits) : channel << (bits - 8);
  return (value << shift) & mask;
}

std::uint32_t Pack(std::uint32_t color, const std::vector<std::uint32_t>& masks) {
  return IntoMask((color >> 16) & 0xff, masks[0]) | IntoMask((color >> 8) & 0xff, masks[1]) |
         IntoMask(color & 0xff, masks[2]);
}

void PutPixel(std::uint8_t* row, int x, int bitCount, std::uint32_t value, const std::vector<std::uint32_t>& masks) {
  switch (bitCount) {
    case 1: row[x / 8] |= static_cast<std::uint8_t>((value & 1) << (7 - x % 8)); break;
    case 4: row[x / 2] |= static_cast<std::uint8_t>((value & 15) << (x % 2 ? 0 : 4)); break;
    case 8: row[x] = static_cast<std::uint8_t>(value); break;
    case 16: {
      const std::uint32_t packed = Pack(value, masks);
      row[x * 2] = static_cast<std::uint8_t>(packed);
      row[x * 2 + 1] = static_cast<std::uint8_t>(packed >> 8);
      break;
    }
    case 24:
      row[x * 3] = static_cast<std::uint8_t>(value);
      row[x * 3 + 1] = static_cast<std::uint8_t>(value >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(value >> 16);
      break;
    case 32: {
      const std::uint32_t packed = Pack(value, masks);
      for (int i = 0; i < 4; ++i) row[x * 4 + i] = static_cast<std::uint8_t>(packed >> (8 * i));
      break;
    }
    default: break;
  }
}

Bytes UncompressedRows(const BmpSpec& bmp) {
  const int rows = bmp.height < 0 ? -bmp.height : bmp.height;
  const std::size_t stride = ((static_cast<std::size_t>(bmp.width) * bmp.bitCount + 31) / 32) * 4;
  const std::vector<std::uint32_t> masks = MasksOf(bmp);
  Bytes out(stride * rows, 0);
  for (int stored = 0; stored < rows; ++stored) {
    const int y = bmp.height < 0 ? stored : rows - 1 - stored;
    std::uint8_t* row = out.data() + stride * stored;
    for (int x = 0; x < bmp.width; ++x) PutPixel(row, x, bmp.bitCount, bmp.pixel ? bmp.pixel(x, y) : 0, masks);
  }
  return out;
}

Bytes Rows(const BmpSpec& bmp) {
  if (bmp.rowBytes) return *bmp.rowBytes;
  if (bmp.compression == 1 || bmp.compression == 2) {
    auto index = [&bmp](int x, int y) { return bmp.pixel ? bmp.pixel(x, y) : 0; };
    return EncodeRunLength(bmp.width, bmp.height, bmp.compression == 1 ? 8 : 4, index);
  }
  return UncompressedRows(bmp);
}

// One row of run-length pixels: runs of three or more equal indexes as
// counted runs, stretches of other pixels stored as they are.
void EncodeRow(Bytes& out, const std::vector<std::uint8_t>& row, int bitCount) {
  const std::size_t width = row.size();
  std::size_t x = 0;
  auto runAt = [&](std::size_t at) {
    std::size_t run = 1;
    while (at + run < width && run < 255 && row[at + run] == row[at]) ++run;
    return run;
  };
  while (x < width) {
    const std::size_t run = runAt(x);
    if (run >= 3 || width - x < 3) {
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(static_cast<std::uint8_t>(bitCount == 8 ? row[x] : row[x] << 4 | row[x]));
      x += run;
      continue;
    }
    std::size_t end = x;
    while (end < width && end - x < 255 && (runAt(end) < 3 || end == x)) ++end;
    const std::size_t count = end - x;
    if (count < 3) {  // too short to be stored as it is: runs of one
      for (; x < end; ++x) {
        out.push_back(1);
        out.push_back(static_cast<std::uint8_t>(bitCount == 8 ? row[x] : row[x] << 4));
      }
      continue;
    }
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(count));
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; i += bitCount == 8 ? 1 : 2, ++bytes) {
      if (bitCount == 8)
        out.push_back(row[x + i]);
      else
        out.push_back(static_cast<std::uint8_t>(row[x + i] << 4 | (i + 1 < count ? row[x + i + 1] : 0)));
    }
    if (bytes % 2) out.push_back(0);
    x = end;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeRunLength(int width, int height, int bitCount,
                                          const std::function<std::uint32_t(int x, int y)>& index) {
  Bytes out;
  const std::uint32_t valueMask = bitCount == 8 ? 0xff : 0x0f;
  for (int y = height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(index(x, y) & valueMask);
    EncodeRow(out, row, bitCount);
    if (y > 0) {
      out.push_back(0);
      out.push_back(0);
    }
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

std::vector<std::uint8_t> MakeBmp(const BmpSpec& bmp) {
  const bool core = bmp.headerSize == 12;
  const std::size_t entrySize = core ? 3 : 4;
  const Bytes rows = Rows(bmp);
  const std::vector<std::uint32_t> masks = MasksOf(bmp);
  const bool masksAfterHeader = HasBitFields(bmp) && bmp.headerSize == 40;
  const std::size_t maskBytes = masksAfterHeader ? (bmp.compression == 6 ? 16 : 12) : 0;
  const std::uint32_t rowsAt = static_cast<std::uint32_t>(14 + bmp.headerSize + maskBytes +
                                                          bmp.colorTable.size() * entrySize + bmp.gapAfterTable);

  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(rowsAt + rows.size()));
  Put32(out, 0);
  Put32(out, bmp.offBits.value_or(rowsAt));
  Put32(out, bmp.headerSize);
  if (core) {
    Put16(out, static_cast<std::uint32_t>(bmp.width));
    Put16(out, static_cast<std::uint32_t>(bmp.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bmp.bitCount));
  } else {
    Put32(out, static_cast<std::uint32_t>(bmp.width));
    Put32(out, static_cast<std::uint32_t>(bmp.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bmp.bitCount));
    Put32(out, bmp.compression);
    Put32(out, static_cast<std::uint32_t>(rows.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, bmp.colorsUsed.value_or(static_cast<std::uint32_t>(bmp.colorTable.size())));
    Put32(out, 0);
    // Longer headers hold their masks at offset 40; colour space left zero.
    if (bmp.headerSize >= 52 && bmp.headerSize != 64 && HasBitFields(bmp))
      for (std::size_t i = 0; i < masks.size() && 40 + 4 * (i + 1) <= bmp.headerSize; ++i) Put32(out, masks[i]);
    out.resize(14 + bmp.headerSize, 0);
    if (masksAfterHeader)
      for (std::size_t i = 0; i < maskBytes / 4; ++i) Put32(out, i < masks.size() ? masks[i] : 0);
  }
  for (std::uint32_t color : bmp.colorTable) {
    out.push_back(static_cast<std::uint8_t>(color));
    out.push_back(static_cast<std::uint8_t>(color >> 8));
    out.push_back(static_cast<std::uint8_t>(color >> 16));
    if (!core) out.push_back(0);
  }
  out.resize(out.size() + bmp.gapAfterTable, 0);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
