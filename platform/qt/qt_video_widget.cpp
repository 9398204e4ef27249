#include "platform/qt/qt_video_widget.h"

#include <QContextMenuEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVideoFrame>
#include <QWheelEvent>

#include "base/file_names.h"
#include "media/riff_chunks.h"
#include "media/avi_video_size.h"
#include "platform/qt/qt_local_file.h"
#include "platform/qt/qt_video_backend.h"
#include "platform/qt/qt_video_frame_image.h"
#include "platform/qt/qt_video_play_bar.h"

QtVideoWidget::QtVideoWidget(QWidget& parent, bool playBar) : QWidget(&parent), playBar_(playBar) {
  setAttribute(Qt::WA_NoMousePropagation);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  resize(0, BarHeight());
  show();
}

QtVideoWidget::~QtVideoWidget() = default;

QtMediaObjects& QtVideoWidget::Media() {
  if (!media_) {
    media_ = TakeMediaObjects();
    connect(&media_->sink, &QVideoSink::videoFrameChanged, this, &QtVideoWidget::ShowFrame);
    if (playBar_) {
      bar_ = new QtVideoPlayBar(*this, media_->player);
      bar_->setGeometry(0, height() - BarHeight(), width(), BarHeight());
      bar_->show();
    }
  }
  return *media_;
}

bool QtVideoWidget::OpenClip(const std::string& name) {
  CloseClip();
  if (name.empty()) return false;
  const std::string path = ResolveStoredName(name);
  if (!IsLocalFile(path)) return false;
  // Refused before any media object reads it, as a missing clip is: the
  // decoders would take the memory of the size its header claims.
  if (ClaimsOversizedVideo(FileStart(path, kAviHeaderBytes))) return false;
  // Nor is any made where GStreamer cannot be loaded: no clip could play.
  if (!SelectMediaBackend()) return false;
  clip_ = std::make_unique<MediaFileSource>(path);
  if (!LoadFirstFrame(clip_->url())) {
    CloseClip();
    return false;
  }
  resize(frame_.width(), frame_.height() + BarHeight());
  update();
  return true;
}

// Pausing a loaded clip makes the player decode its first frame; an error,
// a clip without pictures or the time limit end the wait without one. The
// wait keeps painting but holds back user input, so that no handler of the
// program runs in the middle of an open. An error may be reported more
// than once; the first report ends the wait.
bool QtVideoWidget::LoadFirstFrame(const QUrl& source) {
  QMediaPlayer& player = Media().player;
  QEventLoop loop;
  bool finished = false;
  const auto finish = [&] {
    finished = true;
    loop.quit();
  };
  connect(&player, &QMediaPlayer::errorOccurred, &loop, finish);
  connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::InvalidMedia) finish();
    if (status == QMediaPlayer::LoadedMedia) {
      if (player.hasVideo()) {
        player.pause();
      } else {
        finish();
      }
    }
  });
  connect(&media_->sink, &QVideoSink::videoFrameChanged, &loop, [&] {
    if (!frame_.isNull()) finish();
  });
  QTimer::singleShot(kFirstFrameLimit, &loop, finish);
  player.setSource(source);
  if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return !frame_.isNull();
}

void QtVideoWidget::CloseClip() {
  if (media_) {
    media_->player.stop();
    media_->player.setSource(QUrl());
  }
  clip_.reset();
  frame_ = QImage();
  update();
}

void QtVideoWidget::PlayClip() {
  if (media_ && !media_->player.source().isEmpty()) media_->player.play();
}

void QtVideoWidget::StopClip() {
  // Pausing a clip that has ended would go back to its first frame.
  if (media_ && media_->player.playbackState() == QMediaPlayer::PlayingState) media_->player.pause();
}

// Invalid frames come when a clip ends or closes: the last picture stays.
void QtVideoWidget::ShowFrame(const QVideoFrame& frame) {
  if (!frame.isValid() || !media_ || media_->player.source().isEmpty()) return;
  const QImage image = FrameToImage(frame);
  if (image.isNull()) return;
  frame_ = image;
  update(FrameArea());
}

void QtVideoWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = FrameArea();
  // Until a clip is opened there is no bar yet to paint its ground.
  if (playBar_ && !bar_) painter.fillRect(QRect(0, area.height(), width(), BarHeight()), palette().window());
  if (frame_.isNull()) {
    painter.fillRect(area, Qt::black);
  } else {
    painter.drawImage(area, frame_);
  }
}

void QtVideoWidget::resizeEvent(QResizeEvent* /*event*/) {
  if (bar_) bar_->setGeometry(0, height() - BarHeight(), width(), BarHeight());
}

int QtVideoWidget::BarHeight() const { return playBar_ ? QtVideoPlayBar::kHeight : 0; }

QRect QtVideoWidget::FrameArea() const { return QRect(0, 0, width(), height() - BarHeight()); }

void QtVideoWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void QtVideoWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void QtVideoWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void QtVideoWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void QtVideoWidget::wheelEvent(QWheelEvent* event) { event->accept(); }
// The view has no menu of its own, and the one underneath must not open.
void QtVideoWidget::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }
