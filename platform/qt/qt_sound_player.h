#pragma once
#include <memory>

#include "platform/sound_player.h"

class QSoundEffect;

// Wave files through QSoundEffect, which needs no media framework and works
// without an audio device. A new request replaces the sound still playing.
// The effect is made for the first sound that plays.
class QtSoundPlayer : public SoundPlayer {
 public:
  QtSoundPlayer();
  ~QtSoundPlayer() override;
  void PlaySoundFile(const std::string& name, unsigned flags) override;
  // True while a requested sound plays or is loading to play.
  bool IsPlaying() const;

 private:
  std::unique_ptr<QSoundEffect> effect_;
};
