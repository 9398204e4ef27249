#pragma once
#include <QWidget>

class QMediaPlayer;
class QSlider;
class QToolButton;

// The bar below a clip: a play/pause button and a position slider. The
// slider follows the clip's position, and moving it seeks.
class QtVideoPlayBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 26;

  QtVideoPlayBar(QWidget& parent, QMediaPlayer& player);

 private:
  void TogglePlayback();
  void ShowPlaybackState();
  void FollowPosition(qint64 position);
  void FollowDuration(qint64 duration);
  void Seek(int position);

  QMediaPlayer& player_;
  QToolButton* button_ = nullptr;  // owned by this widget
  QSlider* slider_ = nullptr;      // owned by this widget
};
