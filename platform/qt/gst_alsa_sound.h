#pragma once
#include <string>

typedef struct _GstElement GstElement;

// A wave file played straight to ALSA through GStreamer: the way sounds are
// heard on a machine that runs no sound server (no PulseAudio or PipeWire),
// where Qt's own sound output has no device. A new sound replaces the one
// playing.
class AlsaSound {
 public:
  AlsaSound() = default;
  ~AlsaSound();
  AlsaSound(const AlsaSound&) = delete;
  AlsaSound& operator=(const AlsaSound&) = delete;

  // Starts the file on ALSA's default device; false, with nothing playing,
  // when that device cannot be opened, the file not read or GStreamer not
  // loaded.
  bool Play(const std::string& path);
  void Stop();
  // True while the sound plays: started, not yet ended or failed.
  bool IsPlaying();

 private:
  GstElement* pipeline_ = nullptr;
  bool ended_ = false;
};
