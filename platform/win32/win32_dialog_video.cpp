// The video view of a dialog host: the system's video window, placed in
// the window's pixels where the programs' client coordinates show. A clip's
// frame pixels count as the programs' pixels, so the clip is scaled with
// the menu (at the screen's scale, or full screen to fit).
#include <optional>

#include "platform/win32/win32_dialog_host.h"
#include "platform/win32/win32_video_view.h"

namespace {

class MappedVideoView : public VideoView {
 public:
  MappedVideoView(std::unique_ptr<VideoView> view, const Win32DeviceContext& dc) : view_(std::move(view)), dc_(dc) {}

  bool Open(const std::string& name) override {
    placed_.reset();
    return view_->Open(name);
  }
  void Close() override { view_->Close(); }
  void Play() override { view_->Play(); }
  void Stop() override { view_->Stop(); }
  // An opened clip sizes the system's window to its frames, one window
  // pixel per frame pixel; once placed, the view is the size it was given.
  Rect WindowRect() override {
    if (placed_) return *placed_;
    const Rect shown = view_->WindowRect();
    return Rect{0, 0, shown.right - shown.left, shown.bottom - shown.top};
  }
  void Move(int x, int y, int width, int height, bool repaint) override {
    placed_ = Rect{0, 0, width, height};
    const Rect shown = dc_.mapping().ToWindowCovering(Rect{x, y, x + width, y + height});
    view_->Move(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, repaint);
  }

 private:
  std::unique_ptr<VideoView> view_;
  const Win32DeviceContext& dc_;
  std::optional<Rect> placed_;
};

}  // namespace

std::unique_ptr<VideoView> Win32DialogHost::CreateVideoView(bool playBar) {
  std::unique_ptr<VideoView> view = CreateWin32VideoView(window_, playBar);
  if (!view) return nullptr;
  return std::make_unique<MappedVideoView>(std::move(view), dc_);
}
