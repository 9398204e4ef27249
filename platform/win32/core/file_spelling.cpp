#include "base/file_spelling.h"

#include <windows.h>

#include "base/file_path.h"
#include "platform/win32/core/wide_path.h"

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

// The result reads as the POSIX lookup's would: the name as given when
// every component is spelled as on disk, otherwise the components joined
// by '/' without empty and "." ones, as a lookup in other letter case
// gives them there.
std::optional<std::string> ExistingSpelling(const std::string& folder, const std::string& relative) {
  std::string spelled = folder;
  std::size_t start = 0;
  if (folder.empty()) {
    spelled = NameOfPath(SystemPath(relative).root_path());
    start = spelled.size();
  }
  bool asGiven = true;
  bool separate = false;  // a component is due before the next one
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string component = relative.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == ".") continue;
    std::string name = component;
    if (component != "..") {
      const std::optional<std::string> found = EntryName(spelled + (separate ? "/" : "") + component, component);
      if (!found) return std::nullopt;
      name = *found;
    }
    asGiven = asGiven && name == component;
    spelled += (separate ? "/" : "") + name;
    separate = true;
  }
  if (asGiven) return folder + relative;
  return spelled;
}
