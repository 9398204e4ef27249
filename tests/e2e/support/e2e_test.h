#pragma once
// The base of every end-to-end test: a private X server, the tools to
// drive it and a project folder, all made for the test and gone after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/support/child_process.h"
#include "tests/e2e/support/desktop.h"
#include "tests/e2e/support/temp_project.h"
#include "tests/e2e/support/x_server.h"

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Starts a program lying in the project folder, with the folder as its
  // working directory.
  ChildProcess Start(const std::string& program) const;

  // Waits until the screen satisfies `condition`, taking screenshots;
  // the last screenshot is left in `screen`.
  template <typename Condition>
  bool WaitForScreen(Condition condition, Milliseconds limit = Milliseconds(10000)) {
    return WaitUntil(
        [&] {
          screen = desktop->Screenshot();
          return !screen.isNull() && condition(screen);
        },
        limit, Milliseconds(50));
  }

  std::unique_ptr<XServer> server;
  std::unique_ptr<Desktop> desktop;
  TempProject project;
  QImage screen;
};
