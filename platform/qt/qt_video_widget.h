#pragma once
#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QVideoSink>
#include <QWidget>
#include <string>

class QtVideoPlayBar;
class QVideoFrame;

// The widget of a video view: paints the clip's frames itself from a video
// sink (a native video widget would be invisible to grab()), with an
// optional play bar below the frame. Mouse input over it stays with it, so
// whatever lies underneath does not react.
class QtVideoWidget : public QWidget {
  Q_OBJECT

 public:
  QtVideoWidget(QWidget& parent, bool playBar);
  ~QtVideoWidget() override;

  // Loads the clip and waits, with the window kept alive, for its first
  // frame; then shows that frame, paused at the start, and takes the
  // frame's size plus the bar. False when no frame came.
  bool OpenClip(const std::string& name);
  void CloseClip();
  void PlayClip();
  void StopClip();  // halts on the frame shown

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void ShowFrame(const QVideoFrame& frame);
  bool LoadFirstFrame(const QUrl& source);
  int BarHeight() const;
  QRect FrameArea() const;

  // The player refers to its outputs, so they are declared first and
  // destroyed after it.
  QAudioOutput audio_;
  QVideoSink sink_;
  QMediaPlayer player_;
  QImage frame_;
  QtVideoPlayBar* bar_ = nullptr;  // owned by this widget, null without a bar
};
