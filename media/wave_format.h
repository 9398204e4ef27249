#pragma once
// What a sound file's own header says, and whether the player plays it:
// wave files of PCM samples, 8 or 16 bits, on every machine it runs on.
#include <cstdint>
#include <optional>
#include <span>

struct WaveFormat {
  std::uint16_t formatTag = 0;  // 1 for PCM samples
  std::uint16_t channels = 0;
  std::uint16_t bitsPerSample = 0;
};

inline constexpr std::uint16_t kPcmFormatTag = 1;

// Whether the bytes begin a RIFF WAVE file.
bool IsWaveFile(std::span<const std::uint8_t> fileStart);
// The wave file's format chunk ("fmt "); none when the bytes are no wave
// file or its format chunk is missing, short or reaches past the bytes.
std::optional<WaveFormat> ReadWaveFormat(std::span<const std::uint8_t> fileStart);
bool PlayerPlays(const WaveFormat& format);
