// Window events as the dialog's handlers, the modal run and its end.
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "tests/qt/support/qt_test_platform.h"
#include "tests/support/case_name.h"

namespace {

constexpr int kTemplateId = 900;
constexpr int kEdit = 1010;

DialogTemplate Fixture() {
  return DialogTemplate{kTemplateId,
                        "messages",
                        160,
                        100,
                        "MS Sans Serif",
                        8,
                        kDialogPopup | kDialogCaption | kDialogSystemMenu,
                        {{kEdit, ControlKind::Edit, "", 8, 8, 100, 14, kControlTabStop | kControlBorder},
                         {kIdOk, ControlKind::DefPushButton, "OK", 8, 80, 50, 14, kControlTabStop},
                         {kIdCancel, ControlKind::PushButton, "Cancel", 100, 80, 50, 14, kControlTabStop}}};
}

// Writes every handler call into a log; hooks let a test act inside one.
class LoggingDialog : public Dialog {
 public:
  LoggingDialog(Platform& platform, int templateId, Dialog* parent = nullptr) : Dialog(platform, templateId, parent) {}

  bool OnInitDialog() override {
    Log("OnInitDialog");
    if (onInit) onInit(host());
    return Dialog::OnInitDialog();
  }
  void OnOK() override {
    Log("OnOK");
    Dialog::OnOK();
  }
  void OnCancel() override {
    Log("OnCancel");
    Dialog::OnCancel();
  }
  void OnClose() override {
    Log("OnClose");
    Dialog::OnClose();
  }
  void OnMouseMove(Point point) override { Log("OnMouseMove", point); }
  void OnLButtonDown(Point point) override { Log("OnLButtonDown", point); }
  void OnLButtonUp(Point point) override {
    Log("OnLButtonUp", point);
    if (onButtonUp) onButtonUp(host());
  }
  void OnContextMenu(Point point) override { Log("OnContextMenu", point); }
  void OnActivate(std::uint32_t state) override { Log("OnActivate " + std::to_string(state)); }
  bool OnQueryNewPalette() override {
    Log("OnQueryNewPalette");
    return true;
  }
  void OnTimer(int id) override {
    Log("OnTimer " + std::to_string(id));
    if (onTimer) onTimer(host(), id);
  }
  void OnDestroy() override {
    Log("OnDestroy");
    if (onDestroy) onDestroy(host());
  }
  bool OnCommand(int id) override {
    Log("OnCommand " + std::to_string(id));
    return true;
  }

  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  // The entries that start with prefix, in order.
  std::vector<std::string> Entries(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& entry : log)
      if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
    return found;
  }

  std::function<void(DialogHost&)> onInit;
  std::function<void(DialogHost&)> onButtonUp;
  std::function<void(DialogHost&, int)> onTimer;
  std::function<void(DialogHost&)> onDestroy;
  std::vector<std::string> log;

 private:
  void Log(const std::string& entry) { log.push_back(entry); }
  void Log(const std::string& name, Point point) {
    log.push_back(name + " " + std::to_string(point.x) + " " + std::to_string(point.y));
  }
};

class DialogMessagesTest : public ::testing::Test {
 protected:
  FixturePlatform fixture;
  bool templateAdded = (fixture.windows.Add(Fixture()), true);
  LoggingDialog dialog{fixture.platform, kTemplateId};
};

struct EndingCase {
  const char* name;
  std::function<void(QtDialogHost&)> act;
  int result;
  const char* handler;  // the handler the action reaches first
};

class DialogEndingTest : public DialogMessagesTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(DialogEndingTest, EndsTheModalRunThroughTheDialog) {
  const EndingCase& ending = GetParam();
  const int result = RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window()));
    ending.act(host);
    ProcessPendingEvents();
  });
  EXPECT_EQ(result, ending.result);
  EXPECT_EQ(dialog.Count(ending.handler), 1);
  EXPECT_EQ(dialog.log.back(), "OnDestroy");
  EXPECT_FALSE(QtHost(dialog).window().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DialogEndingTest,
    ::testing::Values(
        EndingCase{"OkButton", [](QtDialogHost& host) { QTest::mouseClick(host.Control(kIdOk), Qt::LeftButton); }, kIdOk,
                   "OnOK"},
        EndingCase{"CancelButton",
                   [](QtDialogHost& host) { QTest::mouseClick(host.Control(kIdCancel), Qt::LeftButton); }, kIdCancel,
                   "OnCancel"},
        EndingCase{"EnterInTheEdit", [](QtDialogHost& host) { QTest::keyClick(host.Control(kEdit), Qt::Key_Return); },
                   kIdOk, "OnOK"},
        EndingCase{"EnterOnTheCancelButton",
                   [](QtDialogHost& host) {
                     host.Control(kIdCancel)->setFocus();
                     QTest::keyClick(host.Control(kIdCancel), Qt::Key_Return);
                   },
                   kIdCancel, "OnCancel"},
        EndingCase{"Escape", [](QtDialogHost& host) { QTest::keyClick(host.Control(kEdit), Qt::Key_Escape); },
                   kIdCancel, "OnCancel"},
        EndingCase{"CloseButton", [](QtDialogHost& host) { host.window().close(); }, kIdCancel, "OnClose"},
        EndingCase{"PostedClose", [](QtDialogHost& host) { host.PostClose(); }, kIdCancel, "OnClose"},
        EndingCase{"QtReject", [](QtDialogHost& host) { host.window().reject(); }, kIdCancel, "OnCancel"},
        EndingCase{"QtAccept", [](QtDialogHost& host) { host.window().accept(); }, kIdOk, "OnOK"}),
    CaseName());

TEST_F(DialogMessagesTest, MouseEventsArriveInClientCoordinates) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    // Through the window system, as a real pointer's events come.
    QWindow* window = host.window().windowHandle();
    QTest::mouseMove(window, QPoint(150, 40));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
    QTest::mouseMove(window, QPoint(170, 60));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(170, 60));
    QTest::mouseMove(window, QPoint(160, 50));
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(160, 50));
    ProcessPendingEvents();
    const QPoint screen = host.window().mapToGlobal(QPoint(160, 50));
    const std::vector<std::string> expected = {
"OnMouseMove 150 40", "OnLButtonDown 150 40", "OnMouseMove 170 60", "OnLButtonUp 170 60",
        "OnMouseMove 160 50", "OnContextMenu " + std::to_string(screen.x()) + " " + std::to_string(screen.y())};
    std::vector<std::string> mouse;
    for (const std::string& entry : dialog.log)
      if (entry.rfind("OnMouse", 0) == 0 || entry.rfind("OnLButton", 0) == 0 || entry.rfind("OnContext", 0) == 0)
        mouse.push_back(entry);
    EXPECT_EQ(mouse, expected);
  });
}

TEST_F(DialogMessagesTest, PointerOverAChildWindowIsNotTheDialogs) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    QWidget& window = host.window();
    // Stands for a video view: a plain child that ignores the mouse.
    QWidget child(&window);
    child.setGeometry(120, 30, 40, 40);
    child.show();
    QTest::mouseMove(&window, QPoint(130, 40));
    QTest::mouseClick(&child, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(&window, QPoint(200, 40));
    ProcessPendingEvents();
    EXPECT_EQ(dialog.Entries("OnMouseMove"), std::vector<std::string>{"OnMouseMove 200 40"});
    EXPECT_TRUE(dialog.Entries("OnLButton").empty());
  });
}

TEST_F(DialogMessagesTest, ShownWindowIsActivated) {
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Count("OnActivate 1") == 1; }));
  });
  EXPECT_EQ(dialog.Count("OnActivate 0"), 0);
  // The palette query follows the activation.
  const auto activation = std::find(dialog.log.begin(), dialog.log.end(), "OnActivate 1");
  ASSERT_NE(activation + 1, dialog.log.end());
  EXPECT_EQ(*(activation + 1), "OnQueryNewPalette");
  EXPECT_EQ(dialog.Count("OnQueryNewPalette"), 1);
}

TEST_F(DialogMessagesTest, TimersTickUntilKilled) {
  dialog.onInit = [](DialogHost& host) { host.SetTimer(7, 1); };
  dialog.onTimer = [&](DialogHost& host, int id) {
    if (id == 7 && dialog.Count("OnTimer 7") == 3) {
      host.KillTimer(7);
      // A later timer: by its tick timer 7 would have ticked again.
      host.SetTimer(8, 20);
    } else if (id == 8) {
      host.KillTimer(8);
      host.EndDialog(kIdOk);
    }
  };
  const int result = RunModalWith(
      dialog, [&](QtDialogHost& host) { EXPECT_TRUE(QTest::qWaitFor([&] { return !host.IsRunning(); })); });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(dialog.Count("OnTimer 7"), 3);
  EXPECT_EQ(dialog.Count("OnTimer 8"), 1);
}

TEST_F(DialogMessagesTest, SettingATimerAgainRestartsIt) {
  dialog.onInit = [](DialogHost& host) {
    host.SetTimer(5, 60000);
    host.SetTimer(5, 1);
  };
  dialog.onTimer = [](DialogHost& host, int) {
    host.KillTimer(5);
    host.EndDialog(kIdOk);
  };
  const int result = RunModalWith(
      dialog, [&](QtDialogHost& host) { EXPECT_TRUE(QTest::qWaitFor([&] { return !host.IsRunning(); })); });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(dialog.Count("OnTimer 5"), 1);
}

TEST_F(DialogMessagesTest, PostedCloseRunsAfterTheCurrentHandler) {
  dialog.onButtonUp = [&](DialogHost& host) {
    host.PostClose();
    dialog.log.push_back("after PostClose");
  };
  const int result = RunModalWith(dialog, [&](QtDialogHost& host) {
    QTest::mouseClick(&host.window(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.IsRunning(); }));
  });
  EXPECT_EQ(result, kIdCancel);
  const auto posted = std::find(dialog.log.begin(), dialog.log.end(), "after PostClose");
  ASSERT_NE(posted, dialog.log.end());
  ASSERT_NE(posted + 1, dialog.log.end());
  EXPECT_EQ(*(posted + 1), "OnClose");
}

TEST_F(DialogMessagesTest, CloseAskedForDuringInitEndsTheRunOnceShown) {
  dialog.onInit = [](DialogHost& host) { host.PostClose(); };
  // No script: the posted close alone must end the run.
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  const std::vector<std::string> expected = {"OnInitDialog", "OnClose", "OnCancel", "OnDestroy"};
  std::vector<std::string> run;
  for (const std::string& entry : dialog.log)
    if (entry.rfind("OnActivate", 0) != 0 && entry != "OnQueryNewPalette") run.push_back(entry);
  EXPECT_EQ(run, expected);
}

TEST_F(DialogMessagesTest, EndedDuringInitTheWindowIsNeverShown) {
  bool shownAtDestroy = true;
  dialog.onInit = [](DialogHost& host) { host.EndDialog(kIdOk); };
  dialog.onDestroy = [&](DialogHost&) { shownAtDestroy = QtHost(dialog).window().isVisible(); };
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_FALSE(shownAtDestroy);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"OnInitDialog", "OnDestroy"}));
}

TEST_F(DialogMessagesTest, OnDestroyRunsWhileTheWindowStillExists) {
  std::string textAtDestroy;
  bool visibleAtDestroy = false;
  dialog.onDestroy = [&](DialogHost& host) {
    textAtDestroy = host.Controls().GetItemText(kEdit);
    visibleAtDestroy = QtHost(dialog).window().isVisible();
  };
  RunModalWith(dialog, [](QtDialogHost& host) {
    host.SetItemText(kEdit, "still here");
    host.EndDialog(kIdOk);
  });
  EXPECT_EQ(textAtDestroy, "still here");
  EXPECT_TRUE(visibleAtDestroy);
}

TEST_F(DialogMessagesTest, ExceptionsFromHandlersStopAtTheEventLoop) {
  dialog.onButtonUp = [](DialogHost&) { throw std::runtime_error("handler failed"); };
  const int result = RunModalWith(dialog, [&](QtDialogHost& host) {
    QTest::mouseClick(&host.window(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
    QTest::mouseClick(host.Control(kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(dialog.Count("OnLButtonUp 200 20"), 1);
}

TEST_F(DialogMessagesTest, OtherPushButtonsAreCommands) {
  fixture.windows.Add(DialogTemplate{kTemplateId + 1, "commands", 100, 40, "MS Sans Serif", 8, 0,
                                     {{1234, ControlKind::PushButton, "Other", 4, 4, 50, 14, kControlTabStop}}});
  LoggingDialog commands(fixture.platform, kTemplateId + 1);
  RunModalWith(commands, [](QtDialogHost& host) { QTest::mouseClick(host.Control(1234), Qt::LeftButton); });
  EXPECT_EQ(commands.Count("OnCommand 1234"), 1);
  // Enter without a default push button sends kIdOk.
  LoggingDialog enter(fixture.platform, kTemplateId + 1);
  EXPECT_EQ(RunModalWith(enter, [](QtDialogHost& host) { QTest::keyClick(&host.window(), Qt::Key_Enter); }), kIdOk);
}

TEST_F(DialogMessagesTest, ChildDialogIsModalOverItsParentAndGivesActivationBack) {
  LoggingDialog child(fixture.platform, kTemplateId, &dialog);
  int childResult = 0;
  RunModalWith(dialog, [&](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window()));
    childResult = RunModalWith(child, [&](QtDialogHost& childHost) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&childHost.window()));
      // The parent is blocked while the child runs (a click through the
      // window system, where modality applies).
      QTest::mouseClick(host.window().windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
      ProcessPendingEvents();
      EXPECT_TRUE(dialog.Entries("OnLButton").empty());
      QTest::keyClick(childHost.Control(kEdit), Qt::Key_Escape);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Count("OnActivate 1") == 2; }));
    EXPECT_EQ(QApplication::activeWindow(), &host.window());
  });
  EXPECT_EQ(childResult, kIdCancel);
  EXPECT_EQ(dialog.Count("OnActivate 0"), 1);
}

}  // namespace
