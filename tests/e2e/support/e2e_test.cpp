#include "tests/e2e/support/e2e_test.h"

void EndToEndTest::SetUp() {
  // The suite's set-up installs these tools; only a machine without them skips.
  if (!XServer::ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is not installed";
  server = std::make_unique<XServer>();
  ASSERT_TRUE(server->ready()) << "Xvfb did not start";
  desktop = std::make_unique<Desktop>(server->display());
  ASSERT_FALSE(project.folder().empty()) << "no temporary project folder";
}

ChildProcess EndToEndTest::Start(const std::string& program) const {
  return ChildProcess({project.Path(program)}, OnDisplay(server->display(), project.folder().string()));
}
