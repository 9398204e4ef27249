#include "pack/name_rules.h"

#include <map>
#include <set>

#include "base/ascii_names.h"
#include "base/utf16_text.h"
#include "base/utf8_text.h"
#include "checker/terminal_text.h"

namespace {

constexpr char kForbidden[] = ":*?\"<>|\\";

std::string Shown(const std::string& path) { return "\"" + TerminalText(path) + "\""; }

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = AsciiLower(c);
  return folded;
}

void CheckName(const std::string& path, const std::string& name, std::vector<std::string>& warnings) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      warnings.push_back(Shown(path) + ": a FAT stick or Joliet cannot hold the control character in its name");
      break;
    }
  }
  std::set<char> forbidden;
  for (const char c : name)
    if (std::string_view(kForbidden).find(c) != std::string_view::npos) forbidden.insert(c);
  for (const char c : forbidden)
    warnings.push_back(Shown(path) + ": a FAT stick or Joliet cannot hold the character \"" + std::string(1, c) +
                       "\" in a name");
  if (name.back() == '.' || name.back() == ' ')
    warnings.push_back(Shown(path) + ": Windows drops the dot or blank at the end of the name");
  if (!IsValidUtf8(name)) {
    warnings.push_back(Shown(path) + ": the name is not UTF-8 text, so a FAT stick or Joliet holds other letters");
  } else if (Utf8ToUtf16Le(name).size() / 2 > kJolietNameLength) {
    warnings.push_back(Shown(path) + ": the name is longer than the " + std::to_string(kJolietNameLength) +
                       " characters Joliet holds, so Windows reads a shortened name from the disc");
  }
}

}  // namespace

std::vector<std::string> NameWarnings(const std::vector<std::string>& targets) {
  std::vector<std::string> warnings;
  // Every file and folder once, by its place; and per folder the names by
  // their folded form.
  std::set<std::string> seen;
  std::map<std::string, std::map<std::string, std::set<std::string>>> byFolder;
  for (const std::string& target : targets) {
    std::size_t start = 0;
    while (start < target.size()) {
      const std::size_t slash = target.find('/', start);
      const std::size_t end = slash == std::string::npos ? target.size() : slash;
      const std::string path = target.substr(0, end);
      const std::string name = target.substr(start, end - start);
      if (!name.empty() && seen.insert(path).second) {
        CheckName(path, name, warnings);
        byFolder[target.substr(0, start)][Folded(name)].insert(path);
      }
      start = end + 1;
    }
  }
  for (const auto& [folder, names] : byFolder) {
    for (const auto& [folded, paths] : names) {
      if (paths.size() < 2) continue;
      std::string list;
      for (const std::string& path : paths) list += (list.empty() ? "" : " and ") + Shown(path);
      warnings.push_back(list + " differ only in letter case: a FAT stick or Windows keeps only one of them");
    }
  }
  return warnings;
}
