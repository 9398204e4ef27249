#include "platform/qt/qt_runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder == '/' ? folder : "/tmp";
}

// A folder of our own that nobody else can enter, not reached through a link.
bool IsPrivateFolder(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
         (status.st_mode & 077) == 0;
}

std::optional<std::string> MakeFolder() {
  const std::string base = TemporaryFolder() + "/menurun-runtime-" + std::to_string(::getuid());
  if ((::mkdir(base.c_str(), 0700) == 0 || errno == EEXIST) && IsPrivateFolder(base)) return base;
  std::string pattern = base + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) return std::nullopt;
  return std::string(name.data());
}

}  // namespace

std::optional<std::string> ProvideRuntimeFolder() {
  if (const char* current = std::getenv("XDG_RUNTIME_DIR"); current != nullptr && *current != '\0') {
    return std::nullopt;
  }
  std::optional<std::string> folder = MakeFolder();
  if (folder) ::setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
  return folder;
}
