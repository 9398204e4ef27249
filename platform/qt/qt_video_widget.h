#pragma once
#include <QImage>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>

#include "platform/qt/qt_local_file.h"
#include "platform/qt/qt_media_objects.h"

class QtVideoPlayBar;
class QVideoFrame;

// The widget of a video view: paints the clip's frames itself from a video
// sink (a native video widget would be invisible to grab()), with an
// optional play bar below the frame. Mouse input over it stays with it, so
// whatever lies underneath does not react. The media objects and the bar
// are made when a clip that names a file is opened, so that a view of a
// menu without a clip costs no media backend.
class QtVideoWidget : public QWidget {
  Q_OBJECT

 public:
  // A clip that has shown no frame by then counts as unplayable. Typical
  // clips show one within about 150 ms; a failure is known within 100 ms.
  static constexpr std::chrono::milliseconds kFirstFrameLimit{3000};

  QtVideoWidget(QWidget& parent, bool playBar);
  ~QtVideoWidget() override;

  // Loads the clip and waits, with the window kept alive, for its first
  // frame; then shows that frame, paused at the start, and takes the
  // frame's size plus the bar. False when no frame came; at once for a
  // clip whose header claims a picture beyond the video limit.
  bool OpenClip(const std::string& name);
  void CloseClip();
  void PlayClip();
  void StopClip();  // halts on the frame shown
  // Whether the media objects were made: only for a name that names a file.
  bool HasMediaObjects() const { return media_ != nullptr; }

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
  QtMediaObjects& Media();
  bool LoadFirstFrame(const QUrl& source);
  int BarHeight() const;
  QRect FrameArea() const;

  std::unique_ptr<QtMediaObjects> media_;
  std::unique_ptr<MediaFileSource> clip_;  // the open clip's file
  QImage frame_;
  const bool playBar_;
  QtVideoPlayBar* bar_ = nullptr;  // owned by this widget, made with the media objects
};
