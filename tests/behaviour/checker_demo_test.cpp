// The demo project, as the generator makes it, checks clean; with a
// picture taken away it does not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "checker/project_check.h"
#include "tests/support/temp_folder.h"

namespace {

class CheckerDemoTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* binaryDir = std::getenv("MENURUN_BINARY_DIR");
    const std::filesystem::path generator =
        std::filesystem::path(binaryDir ? binaryDir : "") / "bin" / "make_demo";
    if (!binaryDir || !std::filesystem::exists(generator))
      GTEST_SKIP() << "make_demo is not built (it needs the Qt build)";
    // The generator draws with Qt's fonts, whose caches outlive it: leak
    // checks would fail it under the sanitizers.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '" + generator.string() +
                                "' '" + demo.path().string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  }

  std::string Listing(const CheckReport& report) {
    std::string text;
    for (const Finding& finding : report.findings()) text += finding.message + "\n";
    return text;
  }

  TempFolder demo;
};

TEST_F(CheckerDemoTest, ChecksClean) {
  const CheckResult result = CheckProject(demo.path().string());
  ASSERT_FALSE(result.folderProblem.has_value());
  EXPECT_TRUE(result.report.findings().empty()) << Listing(result.report);
}

TEST_F(CheckerDemoTest, MissingHighlightedPictureCutsOffTheLastMenu) {
  std::filesystem::remove(demo / "menu2h.bmp");
  const CheckResult result = CheckProject(demo.path().string());
  ASSERT_FALSE(result.folderProblem.has_value());
  EXPECT_GT(result.report.errorCount(), 0);
  bool cutOff = false;
  for (const Finding& finding : result.report.findings())
    cutOff = cutOff || (finding.menu == 3 && finding.message.find("stored but never read") != std::string::npos);
  EXPECT_TRUE(cutOff) << Listing(result.report);
}

}  // namespace
