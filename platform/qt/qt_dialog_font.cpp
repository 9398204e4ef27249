#include "platform/qt/qt_dialog_font.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>

#include "platform/qt/text_codec.h"

#ifndef MENURUN_DIALOG_FONT_FILE
#error "MENURUN_DIALOG_FONT_FILE names the installed file of the dialogs' font; the build defines it"
#endif

namespace {

constexpr int kAverageLetterWidth = 6;
constexpr int kCellHeight = 13;
constexpr int kPointsPerInch = 72;
constexpr int kDialogDotsPerInch = 96;

const QString& Alphabet() {
  static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return alphabet;
}

// The template's face, when this machine has it under that family name
// (a hand-on copy's font configuration holds it) or the installed file
// gives it.
bool HaveFamily(const QString& family) {
  if (QFontDatabase::families().contains(family)) return true;
  static const bool loaded = QFile::exists(QStringLiteral(MENURUN_DIALOG_FONT_FILE)) &&
                             QFontDatabase::addApplicationFont(QStringLiteral(MENURUN_DIALOG_FONT_FILE)) >= 0;
  return loaded && QFontDatabase::families().contains(family);
}

QFont StandIn() {
  const QString& alphabet = Alphabet();
  constexpr int kSmallestSize = 8;
  QFont font = QApplication::font();
  for (int pixels = kCellHeight; pixels > kSmallestSize; --pixels) {
    for (int stretch : {int(QFont::Unstretched), int(QFont::SemiCondensed)}) {
      font.setPixelSize(pixels);
      font.setStretch(stretch);
      const QFontMetricsF metrics(font);
      const double averageWidth = metrics.horizontalAdvance(alphabet) / static_cast<double>(alphabet.size());
      if (averageWidth <= kAverageLetterWidth && metrics.height() <= kCellHeight) return font;
    }
  }
  font.setPixelSize(kSmallestSize);
  font.setStretch(QFont::Unstretched);
  return font;
}

}  // namespace

QFont DialogFont(const DialogTemplate& dialogTemplate) {
  const QString family = DecodeText(dialogTemplate.fontName);
  if (!family.isEmpty() && HaveFamily(family)) {
    QFont font(family);
    // Points at the dialogs' 96 dots per inch: 8 points are 11 pixels.
    font.setPixelSize(static_cast<int>(std::lround(dialogTemplate.fontSize * double(kDialogDotsPerInch) / kPointsPerInch)));
    if (QFontInfo(font).family() == family) return font;
  }
  return StandIn();
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int alphabetWidth = metrics.horizontalAdvance(Alphabet());
  return {(alphabetWidth / 26 + 1) / 2, metrics.height()};
}
