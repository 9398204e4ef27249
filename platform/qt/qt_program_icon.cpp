#include "platform/qt/qt_program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
constexpr int kIconSize = 32;
}

QImage ProgramIconImage() {
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);

  // The frame and the picture inside it: sky, sun and a green hill.
  painter.fillRect(QRect(1, 3, 28, 22), QColor(0x8B, 0x5A, 0x2B));
  painter.fillRect(QRect(4, 6, 22, 16), QColor(0x87, 0xCE, 0xEB));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xFF, 0xD7, 0x00));
  painter.drawEllipse(QPointF(20.5, 10.5), 2.5, 2.5);
  QPainterPath hill;
  hill.moveTo(4, 22);
  hill.quadTo(12, 11, 26, 19);
  hill.lineTo(26, 22);
  hill.closeSubpath();
  painter.setBrush(QColor(0x2E, 0x8B, 0x57));
  painter.drawPath(hill);

  // The pointer, white with a black outline, over the lower right corner.
  QPainterPath pointer;
  pointer.moveTo(17, 14);
  pointer.lineTo(17, 30);
  pointer.lineTo(21, 26);
  pointer.lineTo(24, 31);
  pointer.lineTo(26, 30);
  pointer.lineTo(23, 25);
  pointer.lineTo(28, 25);
  pointer.closeSubpath();
  painter.setBrush(Qt::white);
  painter.setPen(QPen(Qt::black, 1.0));
  painter.drawPath(pointer);
  return image;
}

QIcon ProgramIcon() { return QIcon(QPixmap::fromImage(ProgramIconImage())); }
