#include "tests/support/wave_writer.h"

#include <cstdint>
#include <fstream>

namespace {

void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

void WriteWave(const std::filesystem::path& path, int seconds) {
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t samples = kRate * static_cast<std::uint32_t>(seconds);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  WriteLittleEndian(out, 36 + samples, 4);
  out << "WAVEfmt ";
  WriteLittleEndian(out, 16, 4);     // format chunk size
  WriteLittleEndian(out, 1, 2);      // PCM
  WriteLittleEndian(out, 1, 2);      // channels
  WriteLittleEndian(out, kRate, 4);  // samples per second
  WriteLittleEndian(out, kRate, 4);  // bytes per second
  WriteLittleEndian(out, 1, 2);      // block align
  WriteLittleEndian(out, 8, 2);      // bits per sample
  out << "data";
  WriteLittleEndian(out, samples, 4);
  for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>((i / 20) % 2 ? 0xc0 : 0x40));
}
