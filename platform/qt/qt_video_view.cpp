#include "platform/qt/qt_video_view.h"

#include <QPointer>

#include "platform/qt/qt_video_backend.h"
#include "platform/qt/qt_video_widget.h"

namespace {

// The VideoView the programs hold. Qt may destroy the widget with its
// parent first; every request after that does nothing.
class QtVideoView : public VideoView {
 public:
  QtVideoView(QWidget& parent, bool playBar) : widget_(new QtVideoWidget(parent, playBar)) {}
  ~QtVideoView() override { delete widget_.data(); }
  QtVideoView(const QtVideoView&) = delete;
  QtVideoView& operator=(const QtVideoView&) = delete;

  bool Open(const std::string& name) override { return widget_ && widget_->OpenClip(name); }
  void Close() override {
    if (widget_) widget_->CloseClip();
  }
  void Play() override {
    if (widget_) widget_->PlayClip();
  }
  void Stop() override {
    if (widget_) widget_->StopClip();
  }
  Rect WindowRect() override {
    if (!widget_) return {};
    return Rect{0, 0, widget_->width(), widget_->height()};
  }
  void Move(int x, int y, int width, int height, bool repaint) override {
    if (!widget_) return;
    widget_->setGeometry(x, y, width, height);
    if (repaint) widget_->update();
  }

 private:
  QPointer<QtVideoWidget> widget_;
};

}  // namespace

std::unique_ptr<VideoView> CreateQtVideoView(QWidget& parent, bool playBar) {
  SelectMediaBackend();
  return std::make_unique<QtVideoView>(parent, playBar);
}
