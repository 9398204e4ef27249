#include "platform/qt/qt_video_widget.h"

#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVideoFrame>
#include <QWheelEvent>

#include "platform/file_names.h"
#include "platform/qt/qt_video_frame_image.h"
#include "platform/qt/qt_video_play_bar.h"

namespace {

// A clip that has shown no frame by then counts as unplayable. Typical
// clips show one within about 150 ms; a failure is known within 100 ms.
constexpr int kFirstFrameLimitMilliseconds = 3000;

}  // namespace

QtVideoWidget::QtVideoWidget(QWidget& parent, bool playBar) : QWidget(&parent) {
  setAttribute(Qt::WA_NoMousePropagation);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  player_.setAudioOutput(&audio_);
  player_.setVideoOutput(&sink_);
  if (playBar) bar_ = new QtVideoPlayBar(*this, player_);
  connect(&sink_, &QVideoSink::videoFrameChanged, this, &QtVideoWidget::ShowFrame);
  resize(0, BarHeight());
  show();
}

QtVideoWidget::~QtVideoWidget() { player_.stop(); }

bool QtVideoWidget::OpenClip(const std::string& name) {
  CloseClip();
  const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(ResolveFileName(name))));
  if (!file.isFile() || !LoadFirstFrame(QUrl::fromLocalFile(file.absoluteFilePath()))) {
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
  QEventLoop loop;
  bool finished = false;
  const auto finish = [&] {
    finished = true;
    loop.quit();
  };
  connect(&player_, &QMediaPlayer::errorOccurred, &loop, finish);
  connect(&player_, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::InvalidMedia) finish();
    if (status == QMediaPlayer::LoadedMedia) {
      if (player_.hasVideo()) {
        player_.pause();
      } else {
        finish();
      }
    }
  });
  connect(&sink_, &QVideoSink::videoFrameChanged, &loop, [&] {
    if (!frame_.isNull()) finish();
  });
  QTimer::singleShot(kFirstFrameLimitMilliseconds, &loop, finish);
  player_.setSource(source);
  if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return !frame_.isNull();
}

void QtVideoWidget::CloseClip() {
  player_.stop();
  player_.setSource(QUrl());
  frame_ = QImage();
  update();
}

void QtVideoWidget::PlayClip() {
  if (!player_.source().isEmpty()) player_.play();
}

void QtVideoWidget::StopClip() {
  // Pausing a clip that has ended would go back to its first frame.
  if (player_.playbackState() == QMediaPlayer::PlayingState) player_.pause();
}

// Invalid frames come when a clip ends or closes: the last picture stays.
void QtVideoWidget::ShowFrame(const QVideoFrame& frame) {
  if (!frame.isValid() || player_.source().isEmpty()) return;
  const QImage image = FrameToImage(frame);
  if (image.isNull()) return;
  frame_ = image;
  update(FrameArea());
}

void QtVideoWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = FrameArea();
  if (frame_.isNull()) {
    painter.fillRect(area, Qt::black);
  } else {
    painter.drawImage(area, frame_);
  }
}

void QtVideoWidget::resizeEvent(QResizeEvent* /*event*/) {
  if (bar_) bar_->setGeometry(0, height() - BarHeight(), width(), BarHeight());
}

int QtVideoWidget::BarHeight() const { return bar_ ? QtVideoPlayBar::kHeight : 0; }

QRect QtVideoWidget::FrameArea() const { return QRect(0, 0, width(), height() - BarHeight()); }

void QtVideoWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void QtVideoWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void QtVideoWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void QtVideoWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void QtVideoWidget::wheelEvent(QWheelEvent* event) { event->accept(); }
// The view has no menu of its own, and the one underneath must not open.
void QtVideoWidget::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }
