#pragma once
// Short sounds for the demo: 16-bit mono PCM wave files made from tones.
#include <string>
#include <vector>

struct ToneStep {
  double startHertz;
  double endHertz;   // a sweep when it differs from the start
  double seconds;
};

// Mono 22050 Hz, 16-bit PCM; each step fades in and out so nothing clicks.
std::vector<unsigned char> MakeWave(const std::vector<ToneStep>& steps);

bool WriteWave(const std::string& path, const std::vector<ToneStep>& steps);
