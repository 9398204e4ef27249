#pragma once
// Shared by the Qt layer's tests. Each test program gets one QtPlatform for
// its whole run (offscreen unless QT_QPA_PLATFORM says otherwise), a window
// system that builds hosts from the test's own templates, and a way to run
// a script inside a dialog's modal loop.
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_platform.h"
#include "resources/resources.h"

class QtTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform_ = std::make_unique<QtPlatform>(argc_, argv_, TheProgramResources());
  }
  void TearDown() override { platform_.reset(); }
  static QtPlatform& Platform() { return *platform_; }

 private:
  static inline char name_[] = "qt_test";
  static inline char* argv_[] = {name_, nullptr};
  static inline int argc_ = 1;
  static inline std::unique_ptr<QtPlatform> platform_;
};

inline ::testing::Environment* const qtTestEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// Hosts built from templates the test defines; everything else is the real
// Qt platform's.
class FixtureWindows : public WindowSystem {
 public:
  void Add(DialogTemplate dialogTemplate) { templates_[dialogTemplate.id] = std::move(dialogTemplate); }
  std::unique_ptr<DialogHost> CreateDialogHost(int templateId, DialogHost* parent) override {
    auto found = templates_.find(templateId);
    return std::make_unique<QtDialogHost>(found == templates_.end() ? nullptr : &found->second,
                                          dynamic_cast<QtDialogHost*>(parent),
                                          QtTestEnvironment::Platform().resources());
  }

 private:
  std::map<int, DialogTemplate> templates_;
};

struct FixturePlatform {
  FixtureWindows windows;
  Platform platform{windows,
                    QtTestEnvironment::Platform().platform().system,
                    QtTestEnvironment::Platform().platform().messages,
                    QtTestEnvironment::Platform().platform().sound,
                    QtTestEnvironment::Platform().platform().shell,
                    QtTestEnvironment::Platform().platform().fileDialogs,
                    QtTestEnvironment::Platform().platform().pictures};
};

// What a script that returned without ending the dialog makes RunModal return.
constexpr int kScriptReturned = 99;

inline QtDialogHost& QtHost(Dialog& dialog) { return static_cast<QtDialogHost&>(dialog.host()); }

// Runs the dialog modally; once its window is shown, script runs inside the
// modal loop. A script that does not end the dialog has it ended with
// kScriptReturned, so a failed assertion never leaves the loop running.
inline int RunModalWith(Dialog& dialog, std::function<void(QtDialogHost&)> script) {
  QtDialogHost& host = QtHost(dialog);
  QTimer::singleShot(0, &host.window(), [&host, script = std::move(script)] {
    if (QTest::qWaitForWindowExposed(&host.window()))
      script(host);
    else
      ADD_FAILURE() << "the dialog's window was never shown";
    if (host.IsRunning()) host.EndDialog(kScriptReturned);
  });
  return dialog.DoModal();
}

// Lets queued messages (paints, posted closes) run.
inline void ProcessPendingEvents() {
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// What the window shows: its backing store, which holds only what paints
// drew, not what was written into the surface without a flush.
inline QImage Shown(QWidget& window) {
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}
