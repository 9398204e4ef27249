#pragma once
#include <string>

constexpr unsigned kSoundAsync = 1;

// Plays wave files in the background. A new request replaces a sound still
// playing; a name that cannot be played plays nothing. Never blocks.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void PlaySoundFile(const std::string& name, unsigned flags) = 0;
};
