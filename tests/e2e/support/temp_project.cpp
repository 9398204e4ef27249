#include "tests/e2e/support/temp_project.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

fs::path TempProject::BuildBinaryFolder() {
  const char* build = std::getenv("MENURUN_BINARY_DIR");
  return fs::path(build != nullptr ? build : ".") / "bin";
}

bool TempProject::CopyFromBuild(const std::string& name) const {
  std::error_code error;
  fs::copy_file(BuildBinaryFolder() / name, folder_ / name, fs::copy_options::overwrite_existing, error);
  return !error;
}

bool TempProject::WritePicture(const std::string& name, const BmpSpec& picture) const {
  return WriteFileBytes(Path(name), MakeBmp(picture));
}

bool TempProject::WriteText(const std::string& name, const std::string& text) const {
  std::ofstream file(folder_ / name, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

bool TempProject::WriteScript(const std::string& name, const std::string& text) const {
  if (!WriteText(name, text)) return false;
  std::error_code error;
  fs::permissions(folder_ / name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec, error);
  return !error;
}

std::string TempProject::ReadText(const std::string& name) const {
  std::ifstream file(folder_ / name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}
