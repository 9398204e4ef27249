#include "tests/support/later_programs.h"

#include <gtest/gtest.h>

void ExpectLaterProgramsToldOfFolder(const std::filesystem::path& folder) {
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder)) << folder;
}
