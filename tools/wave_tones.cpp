/*
 * Synthesises tone steps into samples, wraps them in a RIFF header and can write the result to
 * disk. WriteWave calls MakeWave, which needs all samples first because the header states their
 * size. The whole file is held in memory as bytes, low byte first whatever the host's byte order.
 */
#include "tools/wave_tones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace {

constexpr std::uint32_t kSampleRate = 22050;
constexpr double kLoudness = 0.35 * 32767;
constexpr double kFadeSeconds = 0.01;

void PutLittleEndian(std::vector<unsigned char>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutText(std::vector<unsigned char>& bytes, const char* text) {
  for (; *text != '\0'; ++text) bytes.push_back(static_cast<unsigned char>(*text));
}

std::vector<std::int16_t> Samples(const std::vector<ToneStep>& steps) {
  std::vector<std::int16_t> samples;
  // Summed sample by sample so that a sweep hits its stated pitches; sin(2 * pi * hertz * t) would
  // end a 400 to 800 Hz sweep near 1200 Hz.
  double phase = 0;
  for (const ToneStep& step : steps) {
    // Truncates: 0.01 s gives 220 samples, not 220.5. A step of zero seconds adds none, so the
    // divisions by step.seconds below are not reached.
    const auto count = static_cast<std::size_t>(step.seconds * kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double hertz = step.startHertz + (step.endHertz - step.startHertz) * t / step.seconds;
      phase += 2 * std::numbers::pi * hertz / kSampleRate;
      // Rises from 0 at the step's start, is 0.5 after 5 ms and 1 from 10 ms, then mirrors that at
      // the end. Steps shorter than 20 ms never reach full loudness.
      const double fade = std::min({1.0, t / kFadeSeconds, (step.seconds - t) / kFadeSeconds});
      samples.push_back(static_cast<std::int16_t>(std::lround(kLoudness * fade * std::sin(phase))));
    }
  }
  return samples;
}

}  // namespace

std::vector<unsigned char> MakeWave(const std::vector<ToneStep>& steps) {
  const std::vector<std::int16_t> samples = Samples(steps);
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<unsigned char> bytes;
  PutText(bytes, "RIFF");
  // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
  // header, then the samples.
  PutLittleEndian(bytes, 36 + dataSize, 4);
  PutText(bytes, "WAVEfmt ");
  PutLittleEndian(bytes, 16, 4);               // format chunk size
  PutLittleEndian(bytes, 1, 2);                // PCM
  PutLittleEndian(bytes, 1, 2);                // mono
  PutLittleEndian(bytes, kSampleRate, 4);
  PutLittleEndian(bytes, kSampleRate * 2, 4);  // bytes per second
  PutLittleEndian(bytes, 2, 2);                // bytes per sample frame
  PutLittleEndian(bytes, 16, 2);               // bits per sample
  PutText(bytes, "data");
  PutLittleEndian(bytes, dataSize, 4);
  for (std::int16_t sample : samples) PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

bool WriteWave(const std::string& path, const std::vector<ToneStep>& steps) {
  const std::vector<unsigned char> bytes = MakeWave(steps);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open makes the write do nothing and gives false here.
  return static_cast<bool>(file);
}
