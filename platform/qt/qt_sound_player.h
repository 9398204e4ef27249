#pragma once
#include <memory>
#include <optional>

#include "platform/qt/gst_alsa_sound.h"
#include "platform/qt/qt_local_file.h"
#include "platform/sound_player.h"

class QSoundEffect;

// Wave files through QSoundEffect, which plays to a sound server (PulseAudio
// or PipeWire) and, without any device, into nothing. Where no sound server
// runs, the sounds go to ALSA's default device instead, when it opens. A
// new request replaces the sound still playing. The output is chosen for
// the first sound that plays.
class QtSoundPlayer : public SoundPlayer {
 public:
  QtSoundPlayer();
  ~QtSoundPlayer() override;
  void PlaySoundFile(const std::string& name, unsigned flags) override;
  // True while a requested sound plays or is loading to play.
  bool IsPlaying();

 private:
  std::unique_ptr<MediaFileSource> source_;  // the file of the sound, for as long as the effect reads it
  std::unique_ptr<QSoundEffect> effect_;
  std::optional<bool> soundServer_;  // whether Qt's output has a device; asked once
  AlsaSound alsa_;
};
