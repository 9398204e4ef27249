#include "platform/qt/qt_video_view.h"

#include <QPointer>

#include "platform/qt/qt_video_widget.h"

namespace {

// The VideoView the programs hold. Qt may destroy the widget with its
// parent first; every request after that does nothing.
class QtVideoView : public VideoView {
 public:
  QtVideoView(QWidget& parent, bool playBar, ClientToWidget toWidget)
      : widget_(new QtVideoWidget(parent, playBar)), toWidget_(std::move(toWidget)) {}
  ~QtVideoView() override { delete widget_.data(); }
  QtVideoView(const QtVideoView&) = delete;
  QtVideoView& operator=(const QtVideoView&) = delete;

  bool Open(const std::string& name) override {
    if (!widget_ || !widget_->OpenClip(name)) return false;
    // The clip's own size, before any scaling of the client area.
    clientRect_ = QRect(0, 0, widget_->width(), widget_->height());
    return true;
  }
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
    if (!toWidget_) return Rect{0, 0, widget_->width(), widget_->height()};
    return Rect{0, 0, clientRect_.width(), clientRect_.height()};
  }
  void Move(int x, int y, int width, int height, bool repaint) override {
    if (!widget_) return;
    clientRect_ = QRect(x, y, width, height);
    widget_->setGeometry(toWidget_ ? toWidget_(clientRect_) : clientRect_);
    if (repaint) widget_->update();
  }

 private:
  QPointer<QtVideoWidget> widget_;
  ClientToWidget toWidget_;
  QRect clientRect_;  // the view's place in client coordinates
};

}  // namespace

std::unique_ptr<VideoView> CreateQtVideoView(QWidget& parent, bool playBar, ClientToWidget toWidget) {
  return std::make_unique<QtVideoView>(parent, playBar, std::move(toWidget));
}
