// What Windows has besides readable regular files under a project's name:
// a file another program holds open without sharing, and devices, whose
// names reach into every folder.
#include "base/regular_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/win32/file_holder.h"
#include "tests/unit/settings_test_support.h"

namespace {

TEST(RegularFileOpen, AFileHeldWithoutSharingIsUnreadableAtOnce) {
  TempFolder folder{"regular_file"};
  const std::string path = folder.File("menu1.bmp");
  WriteBytes(path, "BM");
  std::optional<PipedProgram> holder = HoldWithoutSharing(path);
  ASSERT_TRUE(holder) << "no other program could hold " << path;
  RegularFile::Failure failure{};
  EXPECT_FALSE(RegularFile::Open(path, &failure));
  EXPECT_EQ(failure, RegularFile::Failure::kUnreadable);
  holder.reset();
  EXPECT_TRUE(RegularFile::Open(path)) << "readable once the holder is gone";
}

TEST(RegularFileOpen, DevicesAreNoRegularFiles) {
  TempFolder folder{"regular_file"};
  for (const std::string& path : {std::string("NUL"), std::string("\\\\.\\NUL"), folder.File("NUL")}) {
    SCOPED_TRACE(path);
    RegularFile::Failure failure{};
    EXPECT_FALSE(RegularFile::Open(path, &failure));
    EXPECT_EQ(failure, RegularFile::Failure::kNotRegular);
  }
}

}  // namespace
