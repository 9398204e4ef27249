#include "platform/qt/qt_dialog_host.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "base/file_names.h"
#include "platform/dialog.h"
#include "platform/message_boxes.h"
#include "platform/qt/qt_activation.h"
#include "platform/qt/qt_event_guard.h"
#include "platform/qt/qt_local_file.h"
#include "platform/qt/qt_media_objects.h"
#include "platform/qt/qt_popup_menu.h"
#include "platform/qt/qt_program_icon.h"
#include "platform/qt/qt_video_view.h"
#include "platform/qt/text_codec.h"

namespace {

// The classic dialog frame around the client area: 3 px at each side, a
// 19 px caption (and 3 px more at the top).
constexpr long long kFrameWidth = 6;
constexpr long long kFrameHeight = 3 + 19 + 3;

int ClientSide(long long outer, long long frame) {
  return static_cast<int>(std::clamp(outer - frame, 0LL, static_cast<long long>(INT_MAX)));
}

}  // namespace

QtDialogHost::QtDialogHost(const DialogTemplate* dialogTemplate, QtDialogHost* parent,
                           const ProgramResources& resources)
    : template_(dialogTemplate), resources_(resources), parentWindow_(parent ? &parent->window() : nullptr) {
  BuildWindow();
}

QtDialogHost::~QtDialogHost() = default;

void QtDialogHost::BuildWindow() {
  dc_.Attach(nullptr);
  window_ = std::make_unique<DialogWindow>(template_);
  dc_.Attach(window_.get());
}

void QtDialogHost::PlaceOverParent() {
  // The window has no Qt parent (its lifetime is the host's), so Qt would
  // centre it on the screen; a dialog of a dialog goes over its owner.
  if (!parentWindow_ || window_->testAttribute(Qt::WA_Moved)) return;
  window_->move(parentWindow_->frameGeometry().center() - window_->rect().center());
  window_->winId();
  if (QWindow* handle = window_->windowHandle()) handle->setTransientParent(parentWindow_->windowHandle());
}

int QtDialogHost::RunModal(Dialog& dialog) {
  // Every run gets a window of its own, as the platform creates one per run.
  if (ran_) BuildWindow();
  ran_ = true;
  RestoreActivation restore;
  dialog_ = &dialog;
  result_.reset();
  window_->Attach(&dialog);

  bool defaultFocus = true;
  CallGuarded("init dialog", [&] { defaultFocus = dialog.OnInitDialog(); });
  if (!result_) {
    if (QWidget* first = window_->controls().FirstTabStop(); first && defaultFocus) first->setFocus();
    window_->setWindowModality(Qt::ApplicationModal);
    PlaceOverParent();
    window_->show();
    window_->RequestPaint(true);
    window_->raise();
    window_->activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    if (!result_) loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
  }

  CallGuarded("destroy", [&] { dialog.OnDestroy(); });
  for (auto& [id, timer] : timers_) timer->stop();
  window_->Attach(nullptr);
  window_->hide();
  dialog_ = nullptr;
  return result_.value_or(kIdCancel);
}

void QtDialogHost::EndDialog(int result) {
  result_ = result;
  if (loop_) loop_->quit();
}

Rect QtDialogHost::GetClientRect() {
  const QSize size = window_->ClientSize();
  return Rect{0, 0, size.width(), size.height()};
}

void QtDialogHost::MoveWindow(int x, int y, int width, int height, bool repaint) {
  outerSize_ = QSize(width, height);
  window_->ResizeClient(ClientSide(width, kFrameWidth), ClientSide(height, kFrameHeight));
  QPoint at(x, y);
  if (keepOnScreen_) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (!area.isEmpty()) {
      window_->LimitView(QSize(ClientSide(area.width(), kFrameWidth), ClientSide(area.height(), kFrameHeight)));
      const QSize outer = window_->size() + QSize(kFrameWidth, kFrameHeight);
      at = QPoint(std::clamp(x, area.left(), std::max(area.left(), area.left() + area.width() - outer.width())),
                  std::clamp(y, area.top(), std::max(area.top(), area.top() + area.height() - outer.height())));
    }
  }
  // move() places the frame's top left corner; without a window manager
  // there is no frame and the client area starts there.
  window_->move(at);
  if (repaint) window_->RequestPaint(true);
}

void QtDialogHost::SetWindowPlacement(WindowPlacement placement) {
  if (placement == WindowPlacement::TopLeft) return;
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  if (placement == WindowPlacement::Center) {
    // The frame's top left corner, as MoveWindow places it.
    window_->move(area.x() + (area.width() - outerSize_.width()) / 2, area.y() + (area.height() - outerSize_.height()) / 2);
    return;
  }
  window_->CoverScreen(area, placement == WindowPlacement::FullScreenScaled);
}

void QtDialogHost::SetCaption(const std::string& text) { window_->setWindowTitle(DecodeText(text)); }

void QtDialogHost::InvalidateRect(bool erase) { window_->RequestPaint(erase); }

void QtDialogHost::PostClose() {
  QMetaObject::invokeMethod(
      window_.get(),
      [this] {
        if (!dialog_ || result_) return;
        Dialog& dialog = *dialog_;
        CallGuarded("close", [&] { dialog.OnClose(); });
      },
      Qt::QueuedConnection);
}

void QtDialogHost::SetTimer(int id, unsigned milliseconds) {
  std::unique_ptr<QTimer>& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id] {
      if (!dialog_) return;
      Dialog& dialog = *dialog_;
      CallGuarded("timer", [&] { dialog.OnTimer(id); });
    });
  }
  // A period of 0 would fire on every pass of the event loop.
  const unsigned period = std::clamp(milliseconds, 1u, static_cast<unsigned>(INT_MAX));
  timer->start(static_cast<int>(period));
}

void QtDialogHost::KillTimer(int id) {
  // Stopped, not deleted: the timer may be the one whose tick is running.
  auto found = timers_.find(id);
  if (found != timers_.end()) found->second->stop();
}

void QtDialogHost::SetIcon(int iconId, bool) {
  if (iconId == resources_.programIconId) window_->setWindowIcon(ProgramIcon());
}

bool QtDialogHost::IsIconic() { return window_->isMinimized(); }

void QtDialogHost::DrawIcon(int x, int y) { window_->DrawProgramIcon(x, y); }

std::string QtDialogHost::GetItemText(int id) { return window_->controls().Text(id); }

void QtDialogHost::SetItemText(int id, const std::string& text) { window_->controls().SetText(id, text); }

void QtDialogHost::LimitText(int id, int maxChars) { window_->controls().LimitText(id, maxChars); }

int QtDialogHost::GetCheck(int id) { return window_->controls().Check(id); }

void QtDialogHost::SetCheck(int id, int state) { window_->controls().SetCheck(id, state); }

void QtDialogHost::AppendListEntry(int id, const std::string& text) {
  window_->controls().AppendListEntry(id, text);
}

std::string QtDialogHost::GetListSelectionText(int id) { return window_->controls().ListSelectionText(id); }

void QtDialogHost::SetListSelection(int id, int index) { window_->controls().SetListSelection(id, index); }

void QtDialogHost::FocusAndSelectAll(int id) { window_->controls().FocusAndSelectAll(id); }

std::unique_ptr<VideoView> QtDialogHost::CreateVideoView(bool playBar) {
  // The view is placed in client coordinates, shown where the window shows
  // that part of the client area.
  DialogWindow* window = window_.get();
  return CreateQtVideoView(*window_, playBar, [window](const QRect& clientRect) {
    return window->Mapping().ToWindowCovering(clientRect);
  });
}

void QtDialogHost::PrepareVideo(const std::string& name) {
  window_->CallAfterFirstPaint([name] {
    if (name.empty()) return;
    if (IsLocalFile(ResolveStoredName(name))) PrepareMediaObjects();
  });
}

int QtDialogHost::TrackPopupMenu(int menuId, int submenu, Point screenPoint, const std::vector<MenuItemState>& states) {
  const int chosen =
      RunPopupMenu(resources_.menuResource(menuId), submenu, QPoint(screenPoint.x, screenPoint.y), states);
  // The menu took the pointer; with the left button still held the window
  // would see nothing more of it until the next press, so it takes the
  // pointer back until the button is released.
  if (window_ && (QGuiApplication::mouseButtons() & Qt::LeftButton)) window_->grabMouse();
  return chosen;
}
