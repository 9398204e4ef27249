// The editor's dialogs keep their templates' geometry, so every text must
// fit the rectangle its control got, in the dialog font and the controls'
// own style, and no group box title may run into a control.
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "platform/qt/qt_dialog_font.h"
#include "resources/resources.h"
#include "tests/qt/support/qt_test_platform.h"

namespace {

// Whole pixels, as the styles lay texts out.
int Advance(const QWidget& widget, const QString& text) { return widget.fontMetrics().horizontalAdvance(text); }

QStyleOptionButton ButtonOption(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  return option;
}

QStyleOptionGroupBox GroupBoxOption(const QGroupBox& box) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.textAlignment = box.alignment();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return option;
}

// The group box's title in the dialog's client coordinates.
QRect TitleRect(const QGroupBox& box) {
  const QStyleOptionGroupBox option = GroupBoxOption(box);
  return box.style()
      ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box)
      .translated(box.pos());
}

// A check box or radio button: the indicator, the gap and the text in one
// line, the text inside the part the style draws it in, and the focus
// frame drawn around the text inside the control.
void ExpectIndicatorTextFits(const QAbstractButton& button, bool exclusive) {
  const QStyle& style = *button.style();
  const QStyleOptionButton option = ButtonOption(button);
  const int indicator =
      style.pixelMetric(exclusive ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, &button);
  const int spacing = style.pixelMetric(
      exclusive ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &option, &button);
  const int advance = Advance(button, button.text());
  EXPECT_LE(indicator + spacing + advance, button.width())
      << "indicator " << indicator << " + gap " << spacing << " + text " << advance;
  const QRect contents =
      style.subElementRect(exclusive ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
  EXPECT_LE(advance, contents.width());
  EXPECT_TRUE(button.rect().contains(contents)) << "the text's part leaves the control";
  EXPECT_LE(button.fontMetrics().height(), contents.height());
  const QRect focus = style.subElementRect(exclusive ? QStyle::SE_RadioButtonFocusRect : QStyle::SE_CheckBoxFocusRect,
                                           &option, &button);
  EXPECT_TRUE(button.rect().contains(focus)) << "the focus frame ends at " << focus.right();
}

void ExpectPushButtonTextFits(const QPushButton& button) {
  const QStyleOptionButton option = ButtonOption(button);
  const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  EXPECT_LE(Advance(button, button.text()), contents.width());
  EXPECT_LE(button.fontMetrics().height(), contents.height());
}

// A static text wraps at words; all its lines must fit its height and no
// word may be wider than the control.
void ExpectLabelTextFits(const QLabel& label) {
  const QRect area = label.contentsRect();
  const QRect needed = label.fontMetrics().boundingRect(area, Qt::TextWordWrap | label.alignment(), label.text());
  EXPECT_LE(needed.height(), area.height()) << "wrapped lines " << needed.height() / label.fontMetrics().lineSpacing();
  EXPECT_LE(needed.width(), area.width());
}

void ExpectTitleFits(const QGroupBox& box) {
  const QRect title = TitleRect(box);
  EXPECT_LE(Advance(box, box.title()), title.width());
  EXPECT_LE(box.fontMetrics().height(), title.height());
  EXPECT_TRUE(box.geometry().contains(title)) << "the title leaves its box";
}

class DialogTextFitTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_NE(dialogTemplate, nullptr);
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
  void TearDown() override { window().hide(); }

  DialogWindow& window() { return QtHost(dialog).window(); }
  // The controls in template order: the window's own children.
  QList<QWidget*> Controls() { return window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly); }

  const DialogTemplate* dialogTemplate = FindDialogTemplate(GetParam());
  Dialog dialog{QtTestEnvironment::Platform().platform(), GetParam()};
};

TEST_P(DialogTextFitTest, EveryTextFitsItsControl) {
  int texts = 0;
  for (QWidget* control : Controls()) {
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
      SCOPED_TRACE(check->text().toStdString());
      ExpectIndicatorTextFits(*check, false);
    } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
      SCOPED_TRACE(radio->text().toStdString());
      ExpectIndicatorTextFits(*radio, true);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      SCOPED_TRACE(button->text().toStdString());
      ExpectPushButtonTextFits(*button);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      SCOPED_TRACE(label->text().toStdString());
      ExpectLabelTextFits(*label);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
      SCOPED_TRACE(box->title().toStdString());
      ExpectTitleFits(*box);
    } else {
      continue;
    }
    ++texts;
  }
  // Every text of the template was looked at, none passed over.
  const auto templateTexts = std::count_if(dialogTemplate->controls.begin(), dialogTemplate->controls.end(),
                                           [](const ControlTemplate& control) { return !control.text.empty(); });
  EXPECT_EQ(texts, templateTexts);
}

TEST_P(DialogTextFitTest, GroupBoxTitlesSitOnTheFrameLineClearOfEveryControl) {
  const QList<QWidget*> controls = Controls();
  int boxes = 0;
  for (QWidget* control : controls) {
    auto* box = qobject_cast<QGroupBox*>(control);
    if (!box) continue;
    ++boxes;
    SCOPED_TRACE(box->title().toStdString());
    const QStyleOptionGroupBox option = GroupBoxOption(*box);
    const QRect frame = box->style()
                            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box)
                            .translated(box->pos());
    const QRect title = TitleRect(*box);
    EXPECT_EQ(title.top(), box->y()) << "the title starts at the box's top";
    EXPECT_GT(frame.top(), title.top()) << "the frame line runs through the title";
    EXPECT_LT(frame.top(), title.bottom()) << "the frame line runs through the title";
    for (QWidget* other : controls) {
      if (qobject_cast<QGroupBox*>(other)) continue;
      EXPECT_FALSE(title.intersects(other->geometry()))
          << "title " << title.top() << ".." << title.bottom() << " meets a control at " << other->y();
    }
  }
  const auto templateBoxes =
      std::count_if(dialogTemplate->controls.begin(), dialogTemplate->controls.end(),
                    [](const ControlTemplate& control) { return control.kind == ControlKind::GroupBox; });
  EXPECT_EQ(boxes, templateBoxes);
}

TEST_P(DialogTextFitTest, NoTwoControlsOverlap) {
  const QList<QWidget*> controls = Controls();
  for (qsizetype first = 0; first < controls.size(); ++first) {
    if (qobject_cast<QGroupBox*>(controls[first])) continue;
    EXPECT_TRUE(window().rect().contains(controls[first]->geometry()));
    for (qsizetype second = first + 1; second < controls.size(); ++second) {
      if (qobject_cast<QGroupBox*>(controls[second])) continue;
      EXPECT_FALSE(controls[first]->geometry().intersects(controls[second]->geometry()))
          << "controls " << first << " and " << second;
    }
  }
}

// The texts fit in the template's own face, whose dialog units are the
// ones the geometry is given in (1.5 x 1.625 px a unit), not in a font
// shrunk below its letter size.
TEST_P(DialogTextFitTest, TheDialogFontIsTheTemplatesFaceWithItsUnits) {
  const QFont font = window().font();
  EXPECT_EQ(QFontInfo(font).family().toStdString(), dialogTemplate->fontName);
  const DialogBaseUnits units = BaseUnitsOf(font);
  EXPECT_EQ(units.width, 6);
  EXPECT_EQ(units.height, 13);
  EXPECT_EQ(DialogUnitsToPixelsX(4 * 100), units.width * 100);
  EXPECT_EQ(DialogUnitsToPixelsY(8 * 100), units.height * 100);
}

INSTANTIATE_TEST_SUITE_P(EditorDialogs, DialogTextFitTest,
                         ::testing::Values(IDD_HIGHLIGHT_ACTIONS, IDD_TITLE_SOUNDS, IDD_AVI_PROPERTIES));

}  // namespace
