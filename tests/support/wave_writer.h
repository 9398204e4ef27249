#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// A mono 8-bit wave file of a square tone, `seconds` long, so that a sound
// is still playing when a test looks.
void WriteWave(const std::filesystem::path& path, int seconds);

// A wave file of a tenth of a second of silence in any format, for the
// readers of its header.
std::vector<std::uint8_t> WaveBytes(std::uint16_t formatTag, std::uint16_t channels, std::uint16_t bitsPerSample);
