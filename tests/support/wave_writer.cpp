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

std::vector<std::uint8_t> WaveBytes(std::uint16_t formatTag, std::uint16_t channels, std::uint16_t bitsPerSample) {
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t block = channels * ((bitsPerSample + 7u) / 8u);
  const std::uint32_t dataSize = kRate / 10 * block;
  std::vector<std::uint8_t> bytes;
  const auto put = [&](std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
  };
  const auto tag = [&](const char* text) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(text[i]));
  };
  tag("RIFF");
  put(4 + 8 + 16 + 8 + dataSize, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(formatTag, 2);
  put(channels, 2);
  put(kRate, 4);
  put(kRate * block, 4);
  put(block, 2);
  put(bitsPerSample, 2);
  tag("data");
  put(dataSize, 4);
  bytes.resize(bytes.size() + dataSize, 0);
  return bytes;
}
