#include "platform/qt/qt_dialog_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/dialog.h"
#include "platform/message_boxes.h"
#include "platform/qt/qt_dialog_font.h"
#include "platform/qt/qt_empty_title.h"
#include "platform/qt/qt_event_guard.h"
#include "platform/qt/qt_hotspot_accessibility.h"
#include "platform/qt/qt_key_message.h"
#include "platform/qt/qt_program_icon.h"
#include "platform/qt/text_codec.h"

namespace {

// Larger client areas come only from a damaged picture header; the surface
// is capped so that such a size cannot exhaust memory.
constexpr int kLargestClientSide = 8192;

Qt::WindowFlags FlagsFor(const DialogTemplate* dialogTemplate) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (dialogTemplate && (dialogTemplate->style & kDialogMinimizeBox)) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

Point ToPoint(QPoint position) { return Point{position.x(), position.y()}; }

// Full screen: black around the client area, the surface 1:1 or scaled
// smoothly into it.
void PaintCoveringScreen(QPainter& painter, const QImage& image, const QRegion& region, const ClientMapping& mapping) {
  painter.setClipRegion(region);
  painter.fillRect(region.boundingRect(), Qt::black);
  if (image.isNull()) return;
  if (mapping.scaled()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(mapping.ClientArea(), image);
  } else {
    painter.drawImage(mapping.ClientArea().topLeft().toPoint(), image);
  }
}

}  // namespace

DialogWindow::DialogWindow(const DialogTemplate* dialogTemplate) : QDialog(nullptr, FlagsFor(dialogTemplate)) {
  // The surface covers every pixel, so Qt need not clear anything first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // Finding the font searches the system's fonts; a window without
  // controls (the player's) draws no text and needs none.
  if (dialogTemplate && !dialogTemplate->controls.empty()) setFont(DialogFont(*dialogTemplate));
  InstallHotspotAccessibility();
  if (dialogTemplate) setWindowTitle(DecodeText(dialogTemplate->caption));
  KeepEmptyTitleEmpty(*this);
  controls_ = std::make_unique<QtDialogControls>(*this, dialogTemplate ? *dialogTemplate : DialogTemplate{},
                                               [this](int id) { Command(id); });
  ResizeClient(dialogTemplate ? DialogUnitsToPixelsX(dialogTemplate->width) : 0,
               dialogTemplate ? DialogUnitsToPixelsY(dialogTemplate->height) : 0);
}

DialogWindow::~DialogWindow() = default;

template <typename Handler>
void DialogWindow::Deliver(const char* what, Handler&& handler) {
  if (!dialog_) return;
  Dialog& dialog = *dialog_;
  CallGuarded(what, [&] { handler(dialog); });
}

void DialogWindow::ResizeClient(int width, int height) {
  const int newWidth = std::clamp(width, 0, kLargestClientSide);
  const int newHeight = std::clamp(height, 0, kLargestClientSide);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(newWidth) * newHeight, BackgroundPixel());
  const int keptWidth = std::min(newWidth, clientSize_.width());
  const int keptHeight = std::min(newHeight, clientSize_.height());
  for (int row = 0; row < keptHeight; ++row) {
    const auto source = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * clientSize_.width();
    std::copy(source, source + keptWidth, pixels.begin() + static_cast<std::ptrdiff_t>(row) * newWidth);
  }
  pixels_ = std::move(pixels);
  clientSize_ = QSize(newWidth, newHeight);
  UpdateView();
}

void DialogWindow::LimitView(QSize view) {
  viewLimit_ = view;
  UpdateView();
}

void DialogWindow::UpdateView() {
  if (coversScreen_) return;
  // A window of no pixels cannot be shown; the client area still reports 0.
  QSize client(std::max(clientSize_.width(), 1), std::max(clientSize_.height(), 1));
  bool across = false;
  bool down = false;
  QSize view = client;
  if (viewLimit_) {
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A bar along one side takes room from the other.
    across = client.width() > viewLimit_->width();
    down = client.height() > viewLimit_->height() - (across ? barWidth : 0);
    across = client.width() > viewLimit_->width() - (down ? barWidth : 0);
    view = QSize(std::min(client.width(), std::max(viewLimit_->width() - (down ? barWidth : 0), 1)),
                 std::min(client.height(), std::max(viewLimit_->height() - (across ? barWidth : 0), 1)));
    const auto bar = [this](QScrollBar*& made, Qt::Orientation orientation) {
      if (made) return made;
      made = new QScrollBar(orientation, this);
      // The keys stay the dialog's.
      made->setFocusPolicy(Qt::NoFocus);
      QObject::connect(made, &QScrollBar::valueChanged, this, [this] { update(); });
      return made;
    };
    for (auto [needed, made, orientation, length, range] :
         {std::tuple{across, &horizontalBar_, Qt::Horizontal, view.width(), client.width()},
          std::tuple{down, &verticalBar_, Qt::Vertical, view.height(), client.height()}}) {
      if (!needed) {
        if (*made) (*made)->hide();
        continue;
      }
      QScrollBar* scrollBar = bar(*made, orientation);
      scrollBar->setRange(0, range - length);
      scrollBar->setPageStep(length);
      scrollBar->setSingleStep(std::max(length / 20, 1));
    }
    if (across) horizontalBar_->setGeometry(0, view.height(), view.width(), barWidth);
    if (down) verticalBar_->setGeometry(view.width(), 0, barWidth, view.height());
    if (across) horizontalBar_->show();
    if (down) verticalBar_->show();
  }
  setFixedSize(view.width() + (down ? verticalBar_->width() : 0), view.height() + (across ? horizontalBar_->height() : 0));
}

QPoint DialogWindow::Scrolled() const {
  const auto value = [](const QScrollBar* bar) { return bar && bar->isVisible() ? bar->value() : 0; };
  return QPoint(value(horizontalBar_), value(verticalBar_));
}

void DialogWindow::CoverScreen(const QRect& screen, bool scaled) {
  coversScreen_ = true;
  scaled_ = scaled;
  // Title and frame hints would win over the frameless one.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // Asked of the window manager, and done here as well for a kiosk that
  // runs none.
  setFixedSize(screen.size());
  move(screen.topLeft());
  setWindowState(windowState() | Qt::WindowFullScreen);
}

ClientMapping DialogWindow::Mapping() const {
  if (!coversScreen_) return ClientMapping(clientSize_, Scrolled());
  return ClientMapping(clientSize_, size(), scaled_);
}

void DialogWindow::SetClientTargets(const ClientTargets& targets) {
  targets_ = targets;
  focusedTarget_ = -1;
  ClientTargetsChanged(*this);
  if (underMouse()) UpdateCursor(Mapping().ToClient(mapFromGlobal(QCursor::pos())));
}

void DialogWindow::FocusClientTarget(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= targets_.size()) return;
  focusedTarget_ = index;
  ClientTargetFocused(*this, index);
}

void DialogWindow::UpdateCursor(std::optional<QPoint> clientPosition) {
  const bool overTarget =
      clientPosition && std::any_of(targets_.begin(), targets_.end(), [&](const ClientTarget& target) {
        return PtInRect(target.rect, ToPoint(*clientPosition));
      });
  if (overTarget == pointingHand_) return;
  pointingHand_ = overTarget;
  if (overTarget)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
}

PixelSurface DialogWindow::Surface() {
  if (pixels_.empty()) return PixelSurface{};
  return PixelSurface{pixels_.data(), clientSize_.width(), clientSize_.height(), clientSize_.width()};
}

void DialogWindow::ShowSurfaceRect(const Rect& rect) {
  const int left = std::clamp(rect.left, 0, clientSize_.width());
  const int top = std::clamp(rect.top, 0, clientSize_.height());
  const int right = std::clamp(rect.right, 0, clientSize_.width());
  const int bottom = std::clamp(rect.bottom, 0, clientSize_.height());
  if (right <= left || bottom <= top) return;
  const ClientMapping mapping = Mapping();
  // Smooth scaling blends each window pixel from its neighbours too, so the
  // pixels round a scaled rectangle change with it.
  const int margin = mapping.scaled() ? static_cast<int>(std::ceil(mapping.scale())) + 1 : 0;
  update(mapping.ToWindowCovering(QRect(left, top, right - left, bottom - top)).adjusted(-margin, -margin, margin, margin));
}

void DialogWindow::RequestPaint(bool erase) {
  erasePending_ = erasePending_ || erase;
  if (paintQueued_) return;
  paintQueued_ = true;
  QMetaObject::invokeMethod(this, [this] { DeliverPaint(); }, Qt::QueuedConnection);
}

void DialogWindow::DeliverPaint() {
  paintQueued_ = false;
  const bool erase = std::exchange(erasePending_, false);
  Deliver("paint", [erase](Dialog& dialog) {
    if (erase) dialog.OnEraseBkgnd();
    dialog.OnPaint();
  });
}

void DialogWindow::DrawProgramIcon(int x, int y) {
  if (pixels_.empty()) return;
  std::fill(pixels_.begin(), pixels_.end(), BackgroundPixel());
  QImage target(reinterpret_cast<uchar*>(pixels_.data()), clientSize_.width(), clientSize_.height(),
                clientSize_.width() * 4, QImage::Format_RGB32);
  QPainter painter(&target);
  painter.drawImage(QPoint(x, y), ProgramIconImage());
  painter.end();
  update();
}

void DialogWindow::DrawSurfaceText(const Rect& box, const std::string& text, std::uint32_t textColor,
                                   std::uint32_t backColor) {
  if (pixels_.empty() || text.empty()) return;
  QImage target(reinterpret_cast<uchar*>(pixels_.data()), clientSize_.width(), clientSize_.height(),
                clientSize_.width() * 4, QImage::Format_RGB32);
  const QRect clip = QRect(box.left, box.top, box.right - box.left, box.bottom - box.top) & target.rect();
  if (clip.isEmpty()) return;
  const QString shown = DecodeText(text);
  QPainter painter(&target);
  painter.setClipRect(clip);
  painter.setFont(font());
  const QRect used = painter.boundingRect(clip, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown) & clip;
  painter.fillRect(used, QColor::fromRgb(backColor | 0xff000000u));
  painter.setPen(QColor::fromRgb(textColor | 0xff000000u));
  painter.drawText(clip, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
  painter.end();
  ShowSurfaceRect(Rect{used.left(), used.top(), used.left() + used.width(), used.top() + used.height()});
}

QImage DialogWindow::SurfaceImage() const {
  if (pixels_.empty()) return QImage();
  return QImage(reinterpret_cast<const uchar*>(pixels_.data()), clientSize_.width(), clientSize_.height(),
                clientSize_.width() * 4, QImage::Format_RGB32);
}

std::uint32_t DialogWindow::BackgroundPixel() const { return palette().color(QPalette::Window).rgb() | 0xff000000u; }

bool DialogWindow::OverChild(QPoint position) const { return childAt(position) != nullptr; }

void DialogWindow::accept() { Command(kIdOk); }
void DialogWindow::reject() { Command(kIdCancel); }

void DialogWindow::Command(int id) {
  Deliver("command", [id](Dialog& dialog) { dialog.ExecuteCommand(id); });
}

void DialogWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage image = SurfaceImage();
  if (coversScreen_) {
    PaintCoveringScreen(painter, image, event->region(), Mapping());
    return;
  }
  // Window pixel p shows client pixel p + scrolled.
  const QPoint scrolled = Scrolled();
  for (const QRect& rect : event->region()) {
    const QRect source = rect.translated(scrolled);
    const QRect inside = source & image.rect();
    if (inside != source) painter.fillRect(rect, QColor::fromRgb(BackgroundPixel()));
    if (!inside.isEmpty()) painter.drawImage(inside.topLeft() - scrolled, image, inside);
  }
  // Zero-time timers run once the events waiting now (the flush of this
  // paint among them) are done.
  if (afterPaint_) QTimer::singleShot(0, this, std::exchange(afterPaint_, nullptr));
}

// Positions over the black border of a full-screen window lie outside the
// client area, where no pointer message goes, as outside a window.
void DialogWindow::mouseMoveEvent(QMouseEvent* event) {
  if (OverChild(event->position().toPoint())) return;
  const std::optional<QPoint> position = Mapping().ToClient(event->position());
  UpdateCursor(position);
  if (!position) return;
  Deliver("mouse move", [&](Dialog& dialog) { dialog.OnMouseMove(ToPoint(*position)); });
}

void DialogWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || OverChild(event->position().toPoint())) return;
  const std::optional<QPoint> position = Mapping().ToClient(event->position());
  if (!position) return;
  Deliver("button down", [&](Dialog& dialog) { dialog.OnLButtonDown(ToPoint(*position)); });
}

void DialogWindow::mouseReleaseEvent(QMouseEvent* event) {
  // The pointer taken back after a popup menu (see TrackPopupMenu) is let go.
  if (event->button() == Qt::LeftButton && mouseGrabber() == this) releaseMouse();
  if (event->button() != Qt::LeftButton || OverChild(event->position().toPoint())) return;
  const std::optional<QPoint> position = Mapping().ToClient(event->position());
  if (!position) return;
  Deliver("button up", [&](Dialog& dialog) { dialog.OnLButtonUp(ToPoint(*position)); });
}

// Qt sends press, release, double-click, release: the double-click takes
// the place of the second press.
void DialogWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || OverChild(event->position().toPoint())) return;
  const std::optional<QPoint> position = Mapping().ToClient(event->position());
  if (!position) return;
  Deliver("double click", [&](Dialog& dialog) { dialog.OnLButtonDblClk(ToPoint(*position)); });
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse && OverChild(event->pos())) return;
  const QPoint screenPosition = event->globalPos();
  Deliver("context menu", [&](Dialog& dialog) { dialog.OnContextMenu(ToPoint(screenPosition)); });
}

void DialogWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    const bool active = isActiveWindow();
    Deliver("activate", [active](Dialog& dialog) {
      dialog.OnActivate(active ? kActivationActive : kActivationInactive);
      // A window about to get the focus may realise its palette.
      if (active) dialog.OnQueryNewPalette();
    });
  } else if (event->type() == QEvent::WindowStateChange) {
    // Minimised the window shows its icon, restored its picture again.
    RequestPaint(true);
  }
}

void DialogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  exposedSinceShown_ = false;
  if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
}

// The system shows the window again where another window covered it: the
// dialog repaints it, background first, as after any uncovering, so that
// what was drawn over the picture (a drag's boxes, a lit hotspot) goes.
// The first exposure after showing needs no more than the paint the modal
// run asked for.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  QWindow* handle = windowHandle();
  if (event->type() == QEvent::Expose && handle && watched == handle && handle->isExposed()) {
    if (exposedSinceShown_) RequestPaint(true);
    exposedSinceShown_ = true;
  }
  return QDialog::eventFilter(watched, event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  if (!dialog_) return;
  // The dialog decides; its OnClose ends the run or does not.
  event->ignore();
  Deliver("close", [](Dialog& dialog) { dialog.OnClose(); });
}

bool DialogWindow::DeliverKey(QKeyEvent* event) {
  const std::optional<KeyMessage> key = KeyMessageOf(*event);
  if (!key) return false;
  bool handled = false;
  Deliver("key down", [&](Dialog& dialog) { handled = dialog.OnKeyDown(key->virtualKey, key->modifiers); });
  return handled;
}

// Tab reaches the dialog before Qt moves the focus between controls with it.
bool DialogWindow::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if ((keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) && DeliverKey(keyEvent)) return true;
  }
  return QDialog::event(event);
}

// The wheel scrolls a client area larger than the window: up and down,
// across with Shift or a sideways wheel.
void DialogWindow::wheelEvent(QWheelEvent* event) {
  QPoint steps = event->angleDelta() / 120;
  if (event->modifiers() & Qt::ShiftModifier && steps.x() == 0) steps = QPoint(steps.y(), 0);
  bool scrolled = false;
  for (auto [bar, step] : {std::pair{horizontalBar_, steps.x()}, std::pair{verticalBar_, steps.y()}}) {
    if (!bar || !bar->isVisible() || step == 0) continue;
    bar->setValue(bar->value() - step * bar->singleStep() * 3);
    scrolled = true;
  }
  if (scrolled)
    event->accept();
  else
    QDialog::wheelEvent(event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab && DeliverKey(event)) return;
  switch (event->key()) {
    case Qt::Key_Escape:
      Command(kIdCancel);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Command(controls_->DefaultCommand());
      return;
    default:
      // Not QDialog's handler: it would end the dialog on its own.
      QWidget::keyPressEvent(event);
  }
}
