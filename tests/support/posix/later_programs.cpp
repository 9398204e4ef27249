#include "tests/support/later_programs.h"

#include <gtest/gtest.h>

#include <cstdlib>

void ExpectLaterProgramsToldOfFolder(const std::filesystem::path& folder) {
  const char* pwd = std::getenv("PWD");
  ASSERT_NE(pwd, nullptr);
  EXPECT_EQ(std::filesystem::path(pwd), folder);
}
