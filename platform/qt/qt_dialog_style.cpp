#include "platform/qt/qt_dialog_style.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

constexpr int kIndicatorSide = 13;
constexpr int kLabelSpacing = 4;

class ButtonStyle : public QProxyStyle {
 public:
  explicit ButtonStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return kIndicatorSide;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return kLabelSpacing;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }

  // A click anywhere in the control's rectangle toggles it, also beside a
  // short text, as the templates' controls are one window each.
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    if (element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
  }
};

}  // namespace

QStyle* DialogButtonStyle() {
  // Made again if an application was ended and another one started.
  static QPointer<QStyle> style;
  if (!style) {
    style = new ButtonStyle(QApplication::style()->name());
    style->setParent(QCoreApplication::instance());
  }
  return style.data();
}
