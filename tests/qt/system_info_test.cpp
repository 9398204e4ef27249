// Metrics, the program's path and name, the desktop.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <filesystem>

#include "tests/qt/support/qt_test_platform.h"

namespace {

TEST(SystemInfoTest, ReportsTheClassicMetrics) {
  SystemInfo& system = QtTestEnvironment::Platform().platform().system;
  EXPECT_EQ(system.GetSystemMetrics(kMetricEdgeHeight), 2);
  EXPECT_EQ(system.GetSystemMetrics(kMetricMenuHeight), 19);
  EXPECT_EQ(system.GetSystemMetrics(kMetricIconWidth), 32);
  EXPECT_EQ(system.GetSystemMetrics(kMetricIconHeight), 32);
  EXPECT_EQ(system.GetSystemMetrics(-1), 0);
}

TEST(SystemInfoTest, ModuleFileNameIsTheRunningProgramsFullPath) {
  SystemInfo& system = QtTestEnvironment::Platform().platform().system;
  const std::filesystem::path path = system.ModuleFileName();
  EXPECT_TRUE(path.is_absolute());
  EXPECT_EQ(path.filename(), "qt_system_info_test");
  EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
}

TEST(SystemInfoTest, ProgramNameIsTheFileNameWithoutExtension) {
  EXPECT_EQ(QtPlatform::ProgramName(), "qt_system_info_test");
}

TEST(SystemInfoTest, DesktopIsThePrimaryScreenFromTheOrigin) {
  SystemInfo& system = QtTestEnvironment::Platform().platform().system;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const Rect desktop = system.DesktopRect();
  EXPECT_EQ(desktop, (Rect{0, 0, screen.width(), screen.height()}));
  EXPECT_GT(desktop.right, 0);
  EXPECT_GT(desktop.bottom, 0);
}

TEST(SystemInfoTest, ClosingTheLastWindowDoesNotEndLaterModalLoops) {
  FixturePlatform fixture;
  fixture.windows.Add(DialogTemplate{1, "first", 60, 40, "MS Sans Serif", 8, 0, {}});
  Dialog first(fixture.platform, 1);
  RunModalWith(first, [](QtDialogHost& host) { host.PostClose(); });
  // A second run after every window was closed still runs its loop.
  Dialog second(fixture.platform, 1);
  bool ranInsideTheLoop = false;
  EXPECT_EQ(RunModalWith(second,
                         [&](QtDialogHost& host) {
                           ranInsideTheLoop = true;
                           host.EndDialog(kIdOk);
                         }),
            kIdOk);
  EXPECT_TRUE(ranInsideTheLoop);
}

}  // namespace
