// What POSIX has besides regular files under a project's name: FIFOs,
// devices, links and files without read permission.
#include "base/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/posix/deadline_child.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/settings_test_support.h"

namespace {

class RegularFileOpen : public testing::Test {
 protected:
  // The failure Open reports, found in a child that must finish quickly;
  // 9 stands for a file that opened.
  std::optional<int> FailureInChild(const std::string& path) {
    return RunInChildWithDeadline(
        [&path] {
          RegularFile::Failure failure{};
          return RegularFile::Open(path, &failure) ? 9 : static_cast<int>(failure);
        },
        std::chrono::seconds(5));
  }

  TempFolder folder{"regular_file"};
};

TEST_F(RegularFileOpen, OtherKindsOfFileAreRefusedWithoutBlocking) {
  const std::string fifo = folder.File("menurun.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, folder / "link_to_fifo");
  const struct {
    std::string path;
    RegularFile::Failure expected;
  } cases[] = {
      {fifo, RegularFile::Failure::kNotRegular},  // no writer: a blocking open would wait for ever
      {folder.File("link_to_fifo"), RegularFile::Failure::kNotRegular},
      {"/dev/zero", RegularFile::Failure::kNotRegular},
      {"/dev/null", RegularFile::Failure::kNotRegular},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.path);
    const std::optional<int> result = FailureInChild(test.path);
    ASSERT_TRUE(result.has_value()) << "the open blocked or crashed";
    EXPECT_EQ(*result, static_cast<int>(test.expected));
  }
}

TEST_F(RegularFileOpen, FileWithoutReadPermissionIsUnreadable) {
  const std::string path = folder.File("secret.ini");
  WriteBytes(path, "x");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // Root reads every file: the open runs as nobody then.
  const std::optional<int> result = RunInChildWithDeadline([&path] {
    if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) return 8;
    RegularFile::Failure failure{};
    return RegularFile::Open(path, &failure) ? 9 : static_cast<int>(failure);
  });
  EXPECT_EQ(result, static_cast<int>(RegularFile::Failure::kUnreadable));
}

TEST_F(RegularFileOpen, LinkReadsAsTheFileItLeadsTo) {
  WriteBytes(folder.File("menu1.bmp"), "0123456789");
  std::filesystem::create_symlink(folder / "menu1.bmp", folder / "link.bmp");
  std::optional<RegularFile> file = RegularFile::Open(folder.File("link.bmp"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), 10u);
  char byte = 0;
  ASSERT_TRUE(file->ReadAt(&byte, 1, 3));
  EXPECT_EQ(byte, '3');
}

}  // namespace
