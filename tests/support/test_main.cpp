// The main of every test program: its tests, or the child role that its
// command line names (tests/support/child_role.h).
#include <gtest/gtest.h>

#include "tests/support/child_role.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = RunChildRoleOfCommandLine(argc, argv)) return *status;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
