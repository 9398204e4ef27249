#include "platform/qt/qt_video_play_bar.h"

#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

QtVideoPlayBar::QtVideoPlayBar(QWidget& parent, QMediaPlayer& player)
    : QWidget(&parent), player_(player), button_(new QToolButton(this)), slider_(new QSlider(Qt::Horizontal, this)) {
  // The view paints only the frame above, so the bar paints its own ground.
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 2, 0);
  layout->setSpacing(2);
  button_->setFixedSize(kHeight, kHeight);
  button_->setFocusPolicy(Qt::NoFocus);
  slider_->setFocusPolicy(Qt::NoFocus);
  slider_->setRange(0, 0);
  layout->addWidget(button_);
  layout->addWidget(slider_, 1);
  ShowPlaybackState();

  connect(button_, &QToolButton::clicked, this, &QtVideoPlayBar::TogglePlayback);
  // Values the player sets are blocked (see FollowPosition), so every value
  // change that arrives here comes from the user.
  connect(slider_, &QSlider::valueChanged, this, &QtVideoPlayBar::Seek);
  connect(&player_, &QMediaPlayer::playbackStateChanged, this, &QtVideoPlayBar::ShowPlaybackState);
  connect(&player_, &QMediaPlayer::positionChanged, this, &QtVideoPlayBar::FollowPosition);
  connect(&player_, &QMediaPlayer::durationChanged, this, &QtVideoPlayBar::FollowDuration);
}

void QtVideoPlayBar::TogglePlayback() {
  if (player_.playbackState() == QMediaPlayer::PlayingState) {
    player_.pause();
  } else {
    player_.play();
  }
}

void QtVideoPlayBar::ShowPlaybackState() {
  const bool playing = player_.playbackState() == QMediaPlayer::PlayingState;
  button_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void QtVideoPlayBar::FollowPosition(qint64 position) {
  if (slider_->isSliderDown()) return;  // the user's drag wins
  const QSignalBlocker blocker(slider_);
  slider_->setValue(static_cast<int>(position));
}

void QtVideoPlayBar::FollowDuration(qint64 duration) {
  const QSignalBlocker blocker(slider_);
  slider_->setRange(0, static_cast<int>(duration));
}

void QtVideoPlayBar::Seek(int position) { player_.setPosition(position); }
