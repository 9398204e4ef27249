#include "base/file_names.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/ascii_names.h"
#include "base/file_path.h"
#include "base/file_spelling.h"
#include "base/utf8_text.h"
#include "base/windows_1252.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool Exists(const std::string& name) { return Exists(SystemPath(name)); }

// The entry of `folder` whose name matches `component` without regard to
// case, or an empty path.
fs::path FindIgnoringCase(const fs::path& folder, const std::string& component) {
  std::error_code error;
  // The non-throwing steps: a folder that fails to read part-way through
  // simply has no match.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path name = it->path().filename();
    if (EqualIgnoringCase(NameOfPath(name), component)) return folder.empty() ? name : folder / name;
  }
  return {};
}

// Follows the '/'-separated components from `resolved` on, each under its
// exact name or else the first entry that matches it without regard to
// case; nothing when one matches nothing.
std::optional<fs::path> FollowComponents(fs::path resolved, const std::string& components) {
  std::size_t start = 0;
  while (start <= components.size()) {
    std::size_t end = components.find('/', start);
    if (end == std::string::npos) end = components.size();
    const std::string component = components.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == ".") continue;
    fs::path exact = resolved.empty() ? SystemPath(component) : resolved / SystemPath(component);
    if (component == ".." || Exists(exact)) {
      resolved = exact;
      continue;
    }
    fs::path match = FindIgnoringCase(resolved, component);
    if (match.empty()) return std::nullopt;
    resolved = match;
  }
  return resolved;
}

}  // namespace

std::string NormalizeSeparators(const std::string& name) {
  std::string result = name;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

std::string ResolveFileName(const std::string& name) {
  const std::string normalized = NormalizeSeparators(name);
  if (normalized.empty()) return normalized;
  if (std::optional<std::string> existing = ExistingSpelling({}, normalized)) return *existing;
  // A name the system gave (a file dialog's answer) is found under its own
  // bytes, a backslash in a folder's name included.
  if (Exists(name)) return name;
  // The root is taken as it is: "/" on POSIX; on Windows also a drive
  // ("C:/", or "C:" for that drive's current folder) or a share
  // ("//server/").
  const fs::path root = SystemPath(normalized).root_path();
  const std::optional<fs::path> resolved = FollowComponents(root, normalized.substr(NameOfPath(root).size()));
  return resolved ? NameOfPath(*resolved) : normalized;
}

std::string ResolveFileNameIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return ResolveFileName(name);
  const char separator = static_cast<char>(fs::path::preferred_separator);
  const bool separated = folder.back() == '/' || folder.back() == separator;
  const std::string inside = separated ? folder : folder + '/';
  const std::string normalized = NormalizeSeparators(name);
  if (std::optional<std::string> existing = ExistingSpelling(inside, normalized)) return *existing;
  const std::optional<fs::path> resolved = FollowComponents(SystemPath(inside), normalized);
  return resolved ? NameOfPath(*resolved) : inside + normalized;
}

std::vector<std::string> StoredNameSpellings(const std::string& name) {
  if (IsValidUtf8(name)) return {name};
  return {name, Windows1252ToUtf8(name)};
}

std::string ResolveStoredName(const std::string& name) {
  const std::vector<std::string> spellings = StoredNameSpellings(name);
  // Kept for the miss, which would otherwise scan the folders a second time.
  std::string first = ResolveFileName(spellings.front());
  if (Exists(first)) return first;
  for (std::size_t index = 1; index < spellings.size(); ++index) {
    std::string resolved = ResolveFileName(spellings[index]);
    if (Exists(resolved)) return resolved;
  }
  return first;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t last = path.find_last_of("/\\");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

bool IsAbsoluteName(const std::string& name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\') return true;
  const bool letter = (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z');
  return name.size() >= 2 && letter && name[1] == ':';
}
