#include "tests/support/program_folder_fixture.h"

#include "tests/support/bmp_writer.h"

void WriteSolidPicture(const std::filesystem::path& path, int width, int height, std::uint32_t colour) {
  BmpSpec bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.bitCount = 24;
  bmp.pixel = [colour](int, int) { return colour; };
  ASSERT_TRUE(WriteFileBytes(path.string(), MakeBmp(bmp))) << path;
}

ProgramFolderTest::ProgramFolderTest(const std::string& programName)
    : root(programName + "-test"), programDir(root / "program"), workDir(root / "work") {
  recorder.modulePath = (programDir / programName).string();
}

void ProgramFolderTest::SetUp() {
  ASSERT_FALSE(root.path().empty());
  std::filesystem::create_directories(programDir);
  std::filesystem::create_directories(workDir);
  inWorkDir_.emplace(workDir);
  ASSERT_TRUE(inWorkDir_->entered()) << workDir;
}
