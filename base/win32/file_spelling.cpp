#include "base/file_spelling.h"

#include <windows.h>

#include "base/file_path.h"
#include "base/win32/wide_path.h"

namespace {

// The entry's name as its folder holds it; nothing when there is none. A
// wildcard would match other entries, and no Windows name holds one.
std::optional<std::string> EntryName(const std::string& path, const std::string& component) {
  if (component.find_first_of("*?") != std::string::npos) return std::nullopt;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(WidePath(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  ::FindClose(search);
  return Utf8FromWide(found.cFileName);
}

}  // namespace

std::optional<std::string> ExistingSpelling(const std::string& folder, const std::string& relative) {
  std::string spelled = folder;
  std::size_t start = 0;
  if (folder.empty()) {
    spelled = NameOfPath(SystemPath(relative).root_path());
    start = spelled.size();
  }
  // The separators stay as they are; each component in between is looked up.
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string component = relative.substr(start, end - start);
    if (component.empty() || component == "." || component == "..") {
      spelled += component;
    } else {
      const std::optional<std::string> name = EntryName(spelled + component, component);
      if (!name) return std::nullopt;
      spelled += *name;
    }
    if (end < relative.size()) spelled += '/';
    start = end + 1;
  }
  return spelled;
}
