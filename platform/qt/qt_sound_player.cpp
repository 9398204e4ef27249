#include "platform/qt/qt_sound_player.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/file_names.h"
#include "platform/qt/qt_local_file.h"
#include "platform/qt/qt_video_backend.h"

namespace {

// QSoundEffect never leaves its loading state for a file that is no wave
// file, so the RIFF header is checked here first.
bool IsWaveFile(const std::string& path) {
  const std::vector<std::uint8_t> header = FileStart(path, 12);
  const auto tag = [&](std::size_t at, const char* text) {
    return std::equal(text, text + 4, header.begin() + static_cast<std::ptrdiff_t>(at));
  };
  return header.size() == 12 && tag(0, "RIFF") && tag(8, "WAVE");
}

// Long enough for any wave file on a local disk; a slow medium only costs
// the warning the wait is there to avoid.
constexpr int kLoadingWaitMilliseconds = 1000;

}  // namespace

QtSoundPlayer::QtSoundPlayer() = default;

// Qt loads wave files on a thread of its own, which starts its event loop
// only when it first runs. A program that ends right after asking for a
// sound (a select sound before quitting) would let that thread start after
// the application is gone, and Qt then warns on the console; so a sound
// still loading is given a moment to finish loading first.
QtSoundPlayer::~QtSoundPlayer() {
  if (!effect_ || effect_->status() != QSoundEffect::Loading) return;
  QEventLoop loop;
  QObject::connect(effect_.get(), &QSoundEffect::statusChanged, &loop, &QEventLoop::quit);
  QTimer::singleShot(kLoadingWaitMilliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Every request is asynchronous whatever the flags say: the programs only
// ever ask for kSoundAsync. A name that is empty or names no wave file plays
// nothing rather than a default sound.
void QtSoundPlayer::PlaySoundFile(const std::string& name, unsigned /*flags*/) {
  if (effect_) effect_->stop();
  alsa_.Stop();
  if (name.empty()) return;
  const std::string path = ResolveStoredName(name);
  if (!IsLocalFile(path) || !IsWaveFile(path)) return;
  if (!soundServer_) {
    SelectMediaBackend();
    soundServer_ = !QMediaDevices::audioOutputs().isEmpty();
  }
  if (!*soundServer_ && alsa_.Play(path)) return;
  // Made for the first sound that plays: the media backend and the audio
  // connection cost start-up time that a project without sounds never needs.
  if (!effect_) {
    SelectMediaBackend();
    effect_ = std::make_unique<QSoundEffect>();
  }
  // QSoundEffect loads in the background and starts once loaded; without an
  // audio device it plays into nothing.
  auto source = std::make_unique<MediaFileSource>(path);
  effect_->setSource(source->url());
  source_ = std::move(source);
  effect_->play();
}

// A source that failed to decode keeps the playing flag it was given.
bool QtSoundPlayer::IsPlaying() {
  if (alsa_.IsPlaying()) return true;
  return effect_ && effect_->isPlaying() && effect_->status() != QSoundEffect::Error;
}
