#include "platform/qt/qt_client_mapping.h"

#include <algorithm>
#include <cmath>

ClientMapping::ClientMapping(QSize client, QSize window, bool scaled) : identity_(false), client_(client) {
  if (scaled && client.width() > 0 && client.height() > 0)
    scale_ = std::min(double(window.width()) / client.width(), double(window.height()) / client.height());
  if (scale_ == 1.0) {
    // Whole pixels 1:1, so that the picture shows exactly as painted.
    offset_ = QPointF((window.width() - client.width()) / 2, (window.height() - client.height()) / 2);
  } else {
    offset_ = QPointF((window.width() - client.width() * scale_) / 2, (window.height() - client.height() * scale_) / 2);
  }
}

ClientMapping::ClientMapping(QSize client, QPoint scrolled)
    : identity_(scrolled.isNull()), client_(client), offset_(-scrolled) {}

QRectF ClientMapping::ToWindow(const QRectF& clientRect) const {
  if (identity_) return clientRect;
  return QRectF(offset_ + clientRect.topLeft() * scale_, clientRect.size() * scale_);
}

QRect ClientMapping::ToWindowCovering(const QRect& clientRect) const {
  if (identity_) return clientRect;
  const QRectF area = ToWindow(QRectF(clientRect));
  const int left = static_cast<int>(std::floor(area.left()));
  const int top = static_cast<int>(std::floor(area.top()));
  const int right = static_cast<int>(std::ceil(area.right()));
  const int bottom = static_cast<int>(std::ceil(area.bottom()));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

std::optional<QPoint> ClientMapping::ToClient(QPointF windowPosition) const {
  if (identity_) return windowPosition.toPoint();
  // A position names a whole window pixel; its centre decides.
  const QPointF client = (windowPosition + QPointF(0.5, 0.5) - offset_) / scale_;
  const int x = static_cast<int>(std::floor(client.x()));
  const int y = static_cast<int>(std::floor(client.y()));
  if (x < 0 || y < 0 || x >= client_.width() || y >= client_.height()) return std::nullopt;
  return QPoint(x, y);
}
