#include "tests/support/bmp_writer.h"

#include <fstream>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

std::vector<std::uint8_t> Rows(const BmpSpec& spec) {
  const int rows = spec.height < 0 ? -spec.height : spec.height;
  const std::size_t stride = ((static_cast<std::size_t>(spec.width) * spec.bitCount + 31) / 32) * 4;
  std::vector<std::uint8_t> out(stride * rows, 0);
  for (int stored = 0; stored < rows; ++stored) {
    const int y = spec.height < 0 ? stored : rows - 1 - stored;
    std::uint8_t* row = out.data() + stride * stored;
    for (int x = 0; x < spec.width; ++x) {
      const std::uint32_t value = spec.pixel ? spec.pixel(x, y) : 0;
      switch (spec.bitCount) {
        case 1: row[x / 8] |= static_cast<std::uint8_t>((value & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<std::uint8_t>((value & 15) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = static_cast<std::uint8_t>(value); break;
        case 16: {
          const std::uint32_t r = (value >> 19) & 31, g = (value >> 11) & 31, b = (value >> 3) & 31;
          const std::uint32_t packed = (r << 10) | (g << 5) | b;
          row[x * 2] = static_cast<std::uint8_t>(packed);
          row[x * 2 + 1] = static_cast<std::uint8_t>(packed >> 8);
          break;
        }
        case 24:
          row[x * 3] = static_cast<std::uint8_t>(value);
          row[x * 3 + 1] = static_cast<std::uint8_t>(value >> 8);
          row[x * 3 + 2] = static_cast<std::uint8_t>(value >> 16);
          break;
        case 32:
          row[x * 4] = static_cast<std::uint8_t>(value);
          row[x * 4 + 1] = static_cast<std::uint8_t>(value >> 8);
          row[x * 4 + 2] = static_cast<std::uint8_t>(value >> 16);
          break;
        default: break;
      }
    }
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> MakeBmp(const BmpSpec& spec) {
  const bool core = spec.headerSize == 12;
  const std::size_t entrySize = core ? 3 : 4;
  const std::vector<std::uint8_t> rows = Rows(spec);
  const std::uint32_t offBits =
      static_cast<std::uint32_t>(14 + spec.headerSize + spec.colorTable.size() * entrySize);

  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(offBits + rows.size()));
  Put32(out, 0);
  Put32(out, offBits);
  Put32(out, spec.headerSize);
  if (core) {
    Put16(out, static_cast<std::uint32_t>(spec.width));
    Put16(out, static_cast<std::uint32_t>(spec.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(spec.bitCount));
  } else {
    Put32(out, static_cast<std::uint32_t>(spec.width));
    Put32(out, static_cast<std::uint32_t>(spec.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(spec.bitCount));
    Put32(out, 0);  // BI_RGB
    Put32(out, static_cast<std::uint32_t>(rows.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(spec.colorTable.size()));
    Put32(out, 0);
    out.resize(14 + spec.headerSize, 0);  // extended headers: masks and colour space left zero
  }
  for (std::uint32_t color : spec.colorTable) {
    out.push_back(static_cast<std::uint8_t>(color));
    out.push_back(static_cast<std::uint8_t>(color >> 8));
    out.push_back(static_cast<std::uint8_t>(color >> 16));
    if (!core) out.push_back(0);
  }
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
