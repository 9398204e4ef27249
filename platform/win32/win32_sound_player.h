#pragma once
#include "platform/sound_player.h"

// Wave files through PlaySoundW: asynchronous, from the file, never the
// default sound in place of one that cannot be played. A new request
// replaces the sound still playing; an empty name or one that names no
// file stops it and plays nothing. Names resolve as the Linux player
// resolves them (base/file_names.h).
class Win32SoundPlayer : public SoundPlayer {
 public:
  ~Win32SoundPlayer() override;
  void PlaySoundFile(const std::string& name, unsigned flags) override;

 private:
  // Whether a sound was started: until then there is nothing to stop, and
  // the multimedia DLL (delay-loaded) stays unloaded.
  bool started_ = false;
};
