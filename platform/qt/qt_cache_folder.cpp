#include "platform/qt/qt_cache_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The folder itself, or made with the user's bits only when its parent is
// there; never its parent.
bool Provided(const std::string& path) {
  if (IsFolder(path)) return true;
  return (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) && IsFolder(path);
}

std::optional<std::string> AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value != '/') return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<CacheFolder> ProvideCacheFolder() {
  std::optional<std::string> users = AbsoluteVariable("XDG_CACHE_HOME");
  if (!users) {
    if (const std::optional<std::string> home = AbsoluteVariable("HOME"); home && IsFolder(*home)) users = *home + "/.cache";
  }
  if (users && Provided(*users)) return CacheFolder{*users, true};
  if (const std::optional<std::string> runtime = AbsoluteVariable("XDG_RUNTIME_DIR"); runtime && IsFolder(*runtime)) {
    return CacheFolder{*runtime, false};
  }
  return std::nullopt;
}
