// Controls built from a template, reached by id.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "tests/qt/support/qt_test_platform.h"

namespace {

constexpr int kTemplateId = 800;
constexpr int kEdit = 1006;
constexpr int kSecondEdit = 1007;
constexpr int kCheck = 1010;
constexpr int kList = 1020;
constexpr int kTop = 1030, kMiddle = 1031, kBottom = 1032;  // first radio group
constexpr int kStop = 1040, kPause = 1041;                   // second radio group
constexpr int kTrailingCheck = 1050;                          // starts a group of its own

DialogTemplate Fixture() {
  return DialogTemplate{
      kTemplateId,
      "Fixture \x80",
      240,
      200,
      "MS Sans Serif",
      8,
      kDialogModalFrame | kDialogPopup | kDialogCaption | kDialogSystemMenu,
      {
          {kEdit, ControlKind::Edit, "", 16, 12, 140, 14, kControlTabStop | kControlBorder | kEditAutoHorizontalScroll},
          {kCheck, ControlKind::CheckBox, "Quit after execute", 16, 32, 72, 10, kControlTabStop},
          {kTop, ControlKind::RadioButton, "Top", 20, 50, 29, 10, kControlGroup | kControlTabStop},
          {kMiddle, ControlKind::RadioButton, "Middle", 20, 62, 40, 10, 0},
          {kBottom, ControlKind::RadioButton, "Bottom", 20, 74, 38, 10, 0},
          {kStop, ControlKind::RadioButton, "Stop", 120, 50, 31, 10, kControlGroup | kControlTabStop},
          {kPause, ControlKind::RadioButton, "Pause", 120, 62, 36, 10, 0},
          {kTrailingCheck, ControlKind::CheckBox, "Play bar", 120, 80, 71, 12, kControlGroup | kControlTabStop},
          {kSecondEdit, ControlKind::Edit, "", 16, 100, 100, 16, kControlTabStop | kControlBorder | kEditAutoHorizontalScroll},
          {kIdOk, ControlKind::DefPushButton, "OK", 8, 180, 50, 14, kControlTabStop},
          {kIdCancel, ControlKind::PushButton, "Cancel", 128, 180, 50, 14, kControlTabStop},
          {-1, ControlKind::GroupBox, "Movie Positon", 10, 40, 90, 50, 0},
          {kList, ControlKind::DropDownList, "", 24, 124, 136, 48, kControlTabStop | kControlVerticalScroll | kComboSort},
          {-1, ControlKind::StaticText, "Enter an executable to run or select a menu number.", 12, 150, 160, 24, 0},
      }};
}

QRect Converted(int x, int y, int width, int height) {
  return QRect(DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y), DialogUnitsToPixelsX(width),
               DialogUnitsToPixelsY(height));
}

class DialogControlsTest : public ::testing::Test {
 protected:
  QtDialogHost& host() { return QtHost(dialog); }
  template <typename Widget>
  Widget* Control(int id) {
    return qobject_cast<Widget*>(host().Control(id));
  }

  FixturePlatform fixture;
  // Hosts look their template up when they are made, so it comes first.
  bool templateAdded = (fixture.windows.Add(Fixture()), true);
  Dialog dialog{fixture.platform, kTemplateId};
};

TEST_F(DialogControlsTest, EveryControlSitsAtItsConvertedPosition) {
  const DialogTemplate fixtureTemplate = Fixture();
  EXPECT_EQ(host().window().windowTitle(), QString::fromUtf8("Fixture \u20AC"));
  EXPECT_EQ(host().GetClientRect(), (Rect{0, 0, DialogUnitsToPixelsX(240), DialogUnitsToPixelsY(200)}));
  for (const ControlTemplate& control : fixtureTemplate.controls) {
    if (control.id == -1) continue;
    SCOPED_TRACE(control.id);
    QWidget* widget = host().Control(control.id);
    ASSERT_NE(widget, nullptr);
    const QRect expected = Converted(control.x, control.y, control.width, control.height);
    if (control.kind == ControlKind::DropDownList) {
      // The closed list is one line high whatever the template's height.
      EXPECT_EQ(widget->geometry().topLeft(), expected.topLeft());
      EXPECT_EQ(widget->width(), expected.width());
      EXPECT_LT(widget->height(), expected.height());
    } else {
      EXPECT_EQ(widget->geometry(), expected);
    }
  }
  EXPECT_NE(Control<QLineEdit>(kEdit), nullptr);
  EXPECT_NE(Control<QCheckBox>(kCheck), nullptr);
  EXPECT_NE(Control<QRadioButton>(kMiddle), nullptr);
  EXPECT_NE(Control<QComboBox>(kList), nullptr);
  ASSERT_NE(Control<QPushButton>(kIdOk), nullptr);
  EXPECT_TRUE(Control<QPushButton>(kIdOk)->isDefault());
  EXPECT_FALSE(Control<QPushButton>(kIdCancel)->isDefault());
  EXPECT_EQ(host().Control(4242), nullptr);
}

TEST_F(DialogControlsTest, GroupBoxAndStaticTextAreFramesAndLabelsBelowTheControls) {
  const QList<QGroupBox*> boxes = host().window().findChildren<QGroupBox*>();
  ASSERT_EQ(boxes.size(), 1);
  QGroupBox* box = boxes.front();
  EXPECT_EQ(box->title(), "Movie Positon");
  EXPECT_EQ(box->geometry(), Converted(10, 40, 90, 50));
  EXPECT_TRUE(box->findChildren<QRadioButton*>().isEmpty());
  EXPECT_EQ(Control<QRadioButton>(kTop)->parentWidget(), &host().window());
  // A click inside the frame reaches the radio button under it.
  const QPoint onTop = Control<QRadioButton>(kTop)->geometry().center();
  EXPECT_EQ(host().window().childAt(onTop), Control<QRadioButton>(kTop));

  const QList<QLabel*> labels = host().window().findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front()->geometry(), Converted(12, 150, 160, 24));
  EXPECT_TRUE(labels.front()->wordWrap());
}

TEST_F(DialogControlsTest, TabOrderIsTheTemplateOrderOfTheTabStops) {
  const std::vector<int> order = {kEdit, kCheck, kTop, kMiddle, kBottom, kStop, kPause, kTrailingCheck,
                                  kSecondEdit, kIdOk, kIdCancel, kList};
  for (std::size_t index = 1; index < order.size(); ++index) {
    SCOPED_TRACE(order[index]);
    QWidget* next = host().Control(order[index - 1])->nextInFocusChain();
    // Group boxes and static texts take no focus and may lie in between.
    while (next && next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, host().Control(order[index]));
  }
  EXPECT_EQ(host().Control(kMiddle)->focusPolicy(), Qt::ClickFocus) << "only a group's first radio is a tab stop";
}

TEST_F(DialogControlsTest, FirstTabStopHasTheFocusWhenOnInitDialogReturnsTrue) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window()));
    EXPECT_EQ(QApplication::focusWidget(), host.Control(kEdit));
  });
}

TEST_F(DialogControlsTest, ClickedRadioButtonsAreExclusiveWithinTheirGroup) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    QTest::mouseClick(Control<QRadioButton>(kMiddle), Qt::LeftButton);
    QTest::mouseClick(Control<QRadioButton>(kPause), Qt::LeftButton);
    EXPECT_EQ(host.GetCheck(kMiddle), 1);
    EXPECT_EQ(host.GetCheck(kPause), 1) << "the second group is separate";
    QTest::mouseClick(Control<QRadioButton>(kBottom), Qt::LeftButton);
    EXPECT_EQ(host.GetCheck(kTop), 0);
    EXPECT_EQ(host.GetCheck(kMiddle), 0);
    EXPECT_EQ(host.GetCheck(kBottom), 1);
    EXPECT_EQ(host.GetCheck(kPause), 1);
    EXPECT_EQ(host.GetCheck(kTrailingCheck), 0) << "a check box after a group is not part of it";
    // Clicking the checked one keeps it checked.
    QTest::mouseClick(Control<QRadioButton>(kBottom), Qt::LeftButton);
    EXPECT_EQ(host.GetCheck(kBottom), 1);
  });
}

TEST_F(DialogControlsTest, ArrowKeysSelectTheNextRadioOfTheGroupInTemplateOrder) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window()));
    host.SetCheck(kBottom, 1);
    host.SetCheck(kPause, 1);
    Control<QWidget>(kTop)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == host.Control(kTop); }));
    struct Step {
      Qt::Key key;
      int reached;
    };
    // From the unchecked first button, where the focus starts; the group
    // wraps at both ends, and left and right count as up and down.
    const Step steps[] = {{Qt::Key_Down, kMiddle}, {Qt::Key_Right, kBottom}, {Qt::Key_Down, kTop},
                          {Qt::Key_Up, kBottom},   {Qt::Key_Left, kMiddle},  {Qt::Key_Up, kTop}};
    for (const Step& step : steps) {
      SCOPED_TRACE(step.reached);
      QTest::keyClick(QApplication::focusWidget(), step.key);
      EXPECT_EQ(QApplication::focusWidget(), host.Control(step.reached));
      for (int id : {kTop, kMiddle, kBottom}) EXPECT_EQ(host.GetCheck(id), id == step.reached ? 1 : 0) << id;
      EXPECT_EQ(host.GetCheck(kPause), 1) << "the other group is left alone";
    }
  });
}

TEST_F(DialogControlsTest, ClickBesideAShortTextTogglesTheButton) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    for (int id : {kTop, kStop, kTrailingCheck}) {
      SCOPED_TRACE(id);
      auto* button = Control<QAbstractButton>(id);
      ASSERT_NE(button, nullptr);
      // Near the right end of the control, past the indicator, the text and
      // the focus frame around it.
      const QPoint beside(button->width() - 2, button->height() / 2);
      ASSERT_GT(beside.x(), button->fontMetrics().horizontalAdvance(button->text()) + 20);
      QTest::mouseClick(button, Qt::LeftButton, {}, beside);
      EXPECT_EQ(host.GetCheck(id), 1);
    }
    QTest::mouseClick(Control<QAbstractButton>(kTrailingCheck), Qt::LeftButton, {},
                      QPoint(Control<QWidget>(kTrailingCheck)->width() - 2, 4));
    EXPECT_EQ(host.GetCheck(kTrailingCheck), 0) << "a second click clears the check box";
  });
}

TEST_F(DialogControlsTest, SetCheckSetsExactlyThatButton) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    host.SetCheck(kTop, 1);
    host.SetCheck(kMiddle, 1);
    // BM_SETCHECK does not clear the group's other buttons.
    EXPECT_EQ(host.GetCheck(kTop), 1);
    EXPECT_EQ(host.GetCheck(kMiddle), 1);
    host.SetCheck(kTop, 0);
    host.SetCheck(kMiddle, 0);
    EXPECT_EQ(host.GetCheck(kTop), 0);
    EXPECT_EQ(host.GetCheck(kMiddle), 0) << "clearing the checked radio leaves none checked";
    EXPECT_EQ(host.GetCheck(kBottom), 0);

    // A click after two were set clears both others.
    host.SetCheck(kTop, 1);
    host.SetCheck(kMiddle, 1);
    QTest::mouseClick(Control<QRadioButton>(kBottom), Qt::LeftButton);
    EXPECT_EQ(host.GetCheck(kTop), 0);
    EXPECT_EQ(host.GetCheck(kMiddle), 0);
    EXPECT_EQ(host.GetCheck(kBottom), 1);

    host.SetCheck(kCheck, 1);
    EXPECT_EQ(host.GetCheck(kCheck), 1);
    QTest::mouseClick(Control<QCheckBox>(kCheck), Qt::LeftButton);
    EXPECT_EQ(host.GetCheck(kCheck), 0);
    EXPECT_EQ(host.GetCheck(kEdit), 0) << "an edit has no check state";
    host.SetCheck(4242, 1);
  });
}

TEST_F(DialogControlsTest, TextsCrossTheCodecBothWays) {
  host().SetItemText(kEdit, "caf\xE9");
  EXPECT_EQ(Control<QLineEdit>(kEdit)->text(), QString::fromUtf8("caf\u00E9"));
  EXPECT_EQ(host().GetItemText(kEdit), "caf\xC3\xA9");
  host().SetItemText(kCheck, "Quit \xE2\x82\xAC");
  EXPECT_EQ(Control<QCheckBox>(kCheck)->text(), QString::fromUtf8("Quit \u20AC"));
  EXPECT_EQ(host().GetItemText(kIdOk), "OK");
  EXPECT_EQ(host().GetItemText(4242), "");
  host().SetItemText(4242, "nothing");
}

TEST_F(DialogControlsTest, LimitTextRefusesTypingBeyondTheLimit) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    QLineEdit* edit = Control<QLineEdit>(kEdit);
    edit->setFocus();
    host.LimitText(kEdit, 5);
    QTest::keyClicks(edit, "abcdefgh");
    EXPECT_EQ(host.GetItemText(kEdit), "abcde");

    // A longer text that was already there stays, so that the data
    // exchange can still report it; it can shrink but not grow.
    host.SetItemText(kEdit, "0123456789");
    EXPECT_EQ(host.GetItemText(kEdit), "0123456789");
    edit->end(false);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(host.GetItemText(kEdit), "0123456789");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(host.GetItemText(kEdit), "012345678");

    // A new limit replaces the old one; 0 lifts it.
    host.SetItemText(kEdit, "");
    host.LimitText(kEdit, 2);
    QTest::keyClicks(edit, "xyz");
    EXPECT_EQ(host.GetItemText(kEdit), "xy");
    host.LimitText(kEdit, 0);
    QTest::keyClicks(edit, "z");
    EXPECT_EQ(host.GetItemText(kEdit), "xyz");

    // The limit counts characters, not the bytes that store them.
    host.SetItemText(kEdit, "");
    host.LimitText(kEdit, 3);
    // QTest types ASCII only: send the key events with their text.
    for (const QChar letter : QString::fromUtf8("\u00E9t\u00E9s")) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
      QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(host.GetItemText(kEdit), "\xC3\xA9t\xC3\xA9");
  });
}

TEST_F(DialogControlsTest, ListKeepsAppendOrderAndStartsWithoutSelection) {
  for (const char* entry : {"menu2", "menu10", "menu1"}) host().AppendListEntry(kList, entry);
  QComboBox* list = Control<QComboBox>(kList);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(0), "menu2");
  EXPECT_EQ(list->itemText(1), "menu10");
  EXPECT_EQ(list->itemText(2), "menu1");
  EXPECT_FALSE(list->isEditable());
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(host().GetListSelectionText(kList), "");
  list->setCurrentIndex(1);
  EXPECT_EQ(host().GetListSelectionText(kList), "menu10");
  host().AppendListEntry(kList, "menu3");
  EXPECT_EQ(host().GetListSelectionText(kList), "menu10") << "appending keeps the selection";
  host().SetListSelection(kList, 3);
  EXPECT_EQ(host().GetListSelectionText(kList), "menu3");
  for (int none : {-1, 4}) {
    host().SetListSelection(kList, none);
    EXPECT_EQ(list->currentIndex(), -1) << none;
  }
  EXPECT_EQ(host().GetListSelectionText(kEdit), "");
}

TEST_F(DialogControlsTest, FocusAndSelectAllSelectsTheWholeEdit) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window()));
    host.SetItemText(kSecondEdit, "too long a title");
    host.FocusAndSelectAll(kSecondEdit);
    QLineEdit* edit = Control<QLineEdit>(kSecondEdit);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "too long a title");
  });
}

TEST_F(DialogControlsTest, RadioGroupStartsAtTheFirstRadioWithoutAGroupStyle) {
  DialogTemplate loose{kTemplateId + 1, "loose", 100, 60, "MS Sans Serif", 8, 0,
                       {{1, ControlKind::CheckBox, "Box", 4, 4, 40, 10, kControlTabStop},
                        {2, ControlKind::RadioButton, "A", 4, 16, 40, 10, 0},
                        {3, ControlKind::RadioButton, "B", 4, 28, 40, 10, 0}}};
  fixture.windows.Add(loose);
  Dialog looseDialog(fixture.platform, loose.id);
  RunModalWith(looseDialog, [&](QtDialogHost& host) {
    QTest::mouseClick(host.Control(2), Qt::LeftButton);
    QTest::mouseClick(host.Control(3), Qt::LeftButton);
    EXPECT_EQ(host.GetCheck(2), 0);
    EXPECT_EQ(host.GetCheck(3), 1);
  });
}

TEST_F(DialogControlsTest, MissingTemplateGivesAnEmptyWindow) {
  Dialog empty(fixture.platform, 4242);
  EXPECT_TRUE(QtHost(empty).window().findChildren<QWidget*>().isEmpty());
  EXPECT_EQ(empty.controls().GetItemText(1), "");
  EXPECT_EQ(RunModalWith(empty, [](QtDialogHost& host) { host.EndDialog(kIdOk); }), kIdOk);
}

}  // namespace
