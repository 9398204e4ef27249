#pragma once
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QVideoSink>
#include <memory>

// The media objects of one video view: a player wired to its sound output
// and its video sink. Making the first ones starts Qt's media backend and
// GStreamer, tens of milliseconds and some megabytes, so they are made only
// for a clip that names a file, or ahead of it by PrepareMediaObjects.
class QtMediaObjects : public QObject {
 public:
  QtMediaObjects();
  ~QtMediaObjects() override;

  // Chooses the backend before the first media object exists.
  struct BackendChoice {
    BackendChoice();
  } backendChoice;
  // The player refers to its outputs, so they are declared first and
  // destroyed after it.
  QAudioOutput audio;
  QVideoSink sink;
  QMediaPlayer player;
};

// The objects made ahead, or new ones.
std::unique_ptr<QtMediaObjects> TakeMediaObjects();
// Makes one set ahead for the next view to take; nothing when one waits
// or GStreamer cannot be loaded.
void PrepareMediaObjects();
