// Project files are read only from regular files: what else bears a
// project's name is refused at once, without blocking or reading from it.
// FIFOs, devices, links and permission bits: tests/unit/posix/.
#include "base/regular_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/unit/settings_test_support.h"

namespace {

class RegularFileOpen : public testing::Test {
 protected:
  TempFolder folder{"regular_file"};
};

TEST_F(RegularFileOpen, FoldersAndMissingFilesAreRefused) {
  std::filesystem::create_directory(folder / "menu1.bmp");
  const struct {
    std::string path;
    RegularFile::Failure expected;
  } cases[] = {
      {folder.File("menu1.bmp"), RegularFile::Failure::kNotRegular},
      {folder.File("absent.bmp"), RegularFile::Failure::kMissing},
      {folder.File("absent/menu1.bmp"), RegularFile::Failure::kMissing},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.path);
    RegularFile::Failure failure{};
    EXPECT_FALSE(RegularFile::Open(test.path, &failure));
    EXPECT_EQ(failure, test.expected);
  }
}

TEST_F(RegularFileOpen, RegularFileReadsExactSpans) {
  const std::string path = folder.File("menu1.bmp");
  WriteBytes(path, "0123456789");
  std::optional<RegularFile> file = RegularFile::Open(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), 10u);
  EXPECT_TRUE(file->identity().exists);
  EXPECT_EQ(file->identity().size, 10);

  std::array<char, 4> span{};
  ASSERT_TRUE(file->ReadAt(span.data(), span.size(), 3));
  EXPECT_EQ(std::string(span.data(), span.size()), "3456");
  EXPECT_FALSE(file->ReadAt(span.data(), span.size(), 8)) << "the file ends after two bytes";
  EXPECT_FALSE(file->ReadAt(span.data(), span.size(), UINT64_MAX - 1)) << "an offset beyond every file";
  EXPECT_EQ(file->ReadUpTo(span.data(), span.size(), 8), 2u);
  EXPECT_EQ(file->ReadUpTo(span.data(), span.size(), 10), 0u);
  EXPECT_TRUE(file->ReadAt(span.data(), 0, 10));
}

TEST_F(RegularFileOpen, MovedFileKeepsItsDescriptor) {
  const std::string path = folder.File("menu1.bmp");
  WriteBytes(path, "ab");
  std::optional<RegularFile> opened = RegularFile::Open(path);
  ASSERT_TRUE(opened);
  RegularFile moved = std::move(*opened);
  opened.reset();  // the moved-from object closes nothing
  char byte = 0;
  ASSERT_TRUE(moved.ReadAt(&byte, 1, 1));
  EXPECT_EQ(byte, 'b');
}

}  // namespace
