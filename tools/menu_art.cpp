#include "tools/menu_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

constexpr int kGlowMargin = 8;  // the glow lies between button and hotspot edge
constexpr int kClipBezel = 6;

QFont DemoFont(int pixelSize, bool bold) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void PaintSky(QPainter& painter, const QRect& area, const QColor& top, const QColor& bottom) {
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0, top);
  sky.setColorAt(1, bottom);
  painter.fillRect(area, sky);
  // A few soft discs so the background is not a bare gradient.
  const QPoint centres[] = {{90, 120}, {560, 90}, {520, 330}, {120, 330}};
  for (const QPoint& centre : centres) {
    QRadialGradient disc(centre, 90);
    disc.setColorAt(0, QColor(255, 255, 255, 34));
    disc.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(centre, 90, 90);
  }
}

void PaintHeading(QPainter& painter, const DemoMenu& menu) {
  painter.setPen(QColor(250, 240, 200));
  painter.setFont(DemoFont(40, true));
  painter.drawText(QRect(0, 22, kMenuWidth, 56), Qt::AlignCenter, menu.heading);
  painter.setPen(QColor(220, 226, 240));
  painter.setFont(DemoFont(16, false));
  const bool hasClip = !menu.clipFileName.empty();
  // Beside a clip the text sits between heading and clip; without one it
  // fills a panel in the middle.
  const QRect textArea = hasClip ? QRect(20, 88, kMenuWidth - 40, 80) : QRect(60, 120, kMenuWidth - 120, 220);
  if (!hasClip) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(textArea.adjusted(-16, -12, 16, 12), 14, 14);
    painter.setPen(QColor(220, 236, 230));
  }
  painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, menu.lines.join('\n'));
}

void PaintClipBezel(QPainter& painter, const QRect& clipRect) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(10, 10, 16));
  painter.drawRoundedRect(clipRect.adjusted(-kClipBezel, -kClipBezel, kClipBezel, kClipBezel), 8, 8);
  painter.setBrush(QColor(30, 34, 46));
  painter.drawRect(clipRect);
  painter.setPen(QColor(120, 130, 150));
  painter.setFont(DemoFont(13, false));
  painter.drawText(clipRect, Qt::AlignCenter, "video");
}

void PaintButton(QPainter& painter, const DemoButton& button, const QColor& color, bool lit) {
  const QRectF face = QRectF(button.hotspot).adjusted(kGlowMargin, kGlowMargin, -kGlowMargin, -kGlowMargin);
  if (lit) {
    // Rings of falling opacity make the glow around the lit face.
    for (int ring = kGlowMargin; ring > 0; --ring) {
      QColor glow(255, 236, 150, 20 + 18 * (kGlowMargin - ring));
      painter.setPen(Qt::NoPen);
      painter.setBrush(glow);
      painter.drawRoundedRect(face.adjusted(-ring, -ring, ring, ring), 12 + ring, 12 + ring);
    }
  }
  const QColor base = lit ? color.lighter(160) : color;
  QLinearGradient shine(face.topLeft(), face.bottomLeft());
  shine.setColorAt(0, base.lighter(135));
  shine.setColorAt(1, base.darker(130));
  painter.setPen(QPen(lit ? QColor(255, 250, 220) : base.darker(170), 2));
  painter.setBrush(shine);
  painter.drawRoundedRect(face, 12, 12);
  painter.setPen(lit ? QColor(40, 24, 0) : QColor(255, 255, 255));
  painter.setFont(DemoFont(22, true));
  painter.drawText(face, Qt::AlignCenter, button.label);
}

}  // namespace

QImage PaintMenu(const DemoMenu& menu, bool lit) {
  QImage image(kMenuWidth, kMenuHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintSky(painter, image.rect(), menu.skyTop, menu.skyBottom);
  PaintHeading(painter, menu);
  if (const DemoClip* clip = FindClip(TheDemoProject(), menu.clipFileName)) {
    PaintClipBezel(painter, CentredClipRect(*clip));
  }
  for (const DemoButton& button : menu.buttons) {
    PaintButton(painter, button, menu.buttonColor, lit);
  }
  return image;
}

QImage PaintEditorSplash() {
  QImage image(480, 320, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintSky(painter, image.rect(), QColor(30, 40, 90), QColor(70, 30, 80));
  painter.setPen(QColor(250, 240, 200));
  painter.setFont(DemoFont(38, true));
  painter.drawText(QRect(0, 40, image.width(), 60), Qt::AlignCenter, "Menurun Wizard");
  painter.setPen(QColor(220, 226, 240));
  painter.setFont(DemoFont(15, false));
  painter.drawText(QRect(30, 120, image.width() - 60, 110), Qt::AlignCenter | Qt::TextWordWrap,
                   "Open Menu1h.bmp, drag a box over each button\nand say what it does.\n"
                   "Every hotspot is saved to menurun.ini at once.");
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 80));
  const QRect hint(90, 246, image.width() - 180, 40);
  painter.drawRoundedRect(hint, 12, 12);
  painter.setPen(QColor(255, 236, 150));
  painter.setFont(DemoFont(18, true));
  painter.drawText(hint, Qt::AlignCenter, "Right-click for the menu");
  return image;
}

QImage PaintClipFrame(const DemoClip& clip, int index) {
  QImage frame(clip.width, clip.height, QImage::Format_RGB888);
  QPainter painter(&frame);
  painter.setRenderHint(QPainter::Antialiasing);
  const double turn = 2 * std::numbers::pi * index / clip.frameCount;
  const QPointF centre(clip.width / 2.0, clip.height / 2.0);
  QLinearGradient sky(0, 0, 0, clip.height);
  sky.setColorAt(0, QColor(12, 18, 50));
  sky.setColorAt(1, QColor(40, 12, 60));
  painter.fillRect(frame.rect(), sky);
  // Three coloured moons circle the name, one turn per clip.
  const QColor moons[] = {QColor(255, 200, 60), QColor(90, 200, 255), QColor(255, 110, 150)};
  for (int moon = 0; moon < 3; ++moon) {
    const double angle = turn + moon * 2 * std::numbers::pi / 3;
    const QPointF place = centre + QPointF(std::cos(angle) * clip.width * 0.36, std::sin(angle) * clip.height * 0.32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(moons[moon]);
    painter.drawEllipse(place, 11, 11);
  }
  painter.setPen(QColor(250, 240, 200));
  painter.setFont(DemoFont(20, true));
  const QString name = QString::fromStdString(clip.fileName).section('.', 0, 0);
  painter.drawText(frame.rect(), Qt::AlignCenter, name);
  return frame;
}
