#include "tests/e2e/support/installed_prefix.h"

#include <system_error>

#include "tests/e2e/support/temp_project.h"

namespace fs = std::filesystem;

bool InstallLikeThePackage(const fs::path& prefix, const std::string& program, const BmpSpec& startupPicture) {
  std::error_code error;
  fs::create_directories(prefix / "bin", error);
  fs::create_directories(prefix / "share/menurun", error);
  fs::copy_file(TempProject::BuildBinaryFolder() / program, prefix / "bin" / program, error);
  return !error && WriteFileBytes((prefix / "share/menurun/spotedit.bmp").string(), MakeBmp(startupPicture));
}
