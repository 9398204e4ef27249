// Message boxes: icon, caption, buttons and answers; activation around them.
#include <QAbstractButton>
#include <QMessageBox>

#include "tests/qt/support/qt_test_platform.h"
#include "tests/support/case_name.h"

namespace {

// Answers the message box that the next call opens by pressing `button`;
// records what the box looked like.
struct BoxAnswer {
  QMessageBox::StandardButton button = QMessageBox::NoButton;
  bool keyEscape = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool modal = false;
};

void AnswerNextBox(BoxAnswer& answer) {
  QTimer::singleShot(0, [&answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no message box is open";
      return;
    }
    answer.title = box->windowTitle();
    answer.text = box->text();
    answer.icon = box->icon();
    answer.buttons = box->standardButtons();
    answer.modal = box->windowModality() == Qt::ApplicationModal;
    // As a person would: the box is shown and has the focus first.
    if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }))
      ADD_FAILURE() << "the message box was not activated";
    if (answer.keyEscape)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      box->button(answer.button)->click();
  });
}

struct MessageBoxCase {
  const char* name;
  unsigned type;
  QMessageBox::StandardButton press;
  bool escape;
  int result;
};

class MessageBoxTest : public ::testing::TestWithParam<MessageBoxCase> {};

TEST_P(MessageBoxTest, ShowsAWarningNamedAfterTheProgramAndReturnsTheButton) {
  const MessageBoxCase& testCase = GetParam();
  BoxAnswer answer;
  answer.button = testCase.press;
  answer.keyEscape = testCase.escape;
  AnswerNextBox(answer);
  MessageBoxes& messages = QtTestEnvironment::Platform().platform().messages;
  EXPECT_EQ(messages.ShowMessageBox("No more menus to go to \x80", testCase.type), testCase.result);
  // The test program's file name, without an extension.
  EXPECT_EQ(answer.title, "qt_message_boxes_test");
  EXPECT_EQ(answer.text, QString::fromUtf8("No more menus to go to \u20AC"));
  EXPECT_EQ(answer.icon, QMessageBox::Warning);
  EXPECT_TRUE(answer.modal);
  if (testCase.type == kMessageBoxYesNo)
    EXPECT_EQ(answer.buttons, QMessageBox::Yes | QMessageBox::No);
  else
    EXPECT_EQ(answer.buttons, QMessageBox::Ok);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxTest,
                         ::testing::Values(MessageBoxCase{"Ok", kMessageBoxOk, QMessageBox::Ok, false, kIdOk},
                                           MessageBoxCase{"Yes", kMessageBoxYesNo, QMessageBox::Yes, false, kIdYes},
                                           MessageBoxCase{"No", kMessageBoxYesNo, QMessageBox::No, false, kIdNo},
                                           MessageBoxCase{"EscapeOnYesNo", kMessageBoxYesNo, QMessageBox::NoButton, true, kIdNo},
                                           MessageBoxCase{"EscapeOnOk", kMessageBoxOk, QMessageBox::NoButton, true, kIdOk}),
                         CaseName());

class ActivationLog : public Dialog {
 public:
  using Dialog::Dialog;
  void OnActivate(std::uint32_t state) override { states.push_back(state); }
  std::vector<std::uint32_t> states;
};

TEST(MessageBoxActivationTest, WindowUnderTheBoxIsDeactivatedAndActivatedAgain) {
  FixturePlatform fixture;
  fixture.windows.Add(DialogTemplate{1, "under the box", 100, 60, "MS Sans Serif", 8, 0, {}});
  ActivationLog dialog(fixture.platform, 1);
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.states == std::vector<std::uint32_t>{kActivationActive}; }));
    BoxAnswer answer;
    answer.button = QMessageBox::Ok;
    AnswerNextBox(answer);
    dialog.platform().messages.ShowMessageBox("SelectPallete failed", kMessageBoxOk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.states.size() == 3; }));
    EXPECT_EQ(dialog.states, (std::vector<std::uint32_t>{kActivationActive, kActivationInactive, kActivationActive}));
    EXPECT_EQ(QApplication::activeWindow(), &host.window());
  });
}

}  // namespace
