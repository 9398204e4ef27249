#include "pack/pack_manifest.h"

#include <sstream>

namespace {

constexpr char kFirstLine[] = "menurun-pack: the files of this hand-on copy";

std::string Escaped(const std::string& name) {
  std::string escaped;
  for (const char c : name) {
    if (c == '\n')
      escaped += "\\n";
    else if (c == '\\')
      escaped += "\\\\";
    else
      escaped += c;
  }
  return escaped;
}

std::string Unescaped(const std::string& line) {
  std::string name;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '\\' && at + 1 < line.size()) {
      name += line[at + 1] == 'n' ? '\n' : line[at + 1];
      ++at;
    } else {
      name += line[at];
    }
  }
  return name;
}

}  // namespace

std::string ManifestText(const std::vector<std::string>& targets) {
  std::string text = std::string(kFirstLine) + "\n" + kManifestFile + "\n";
  for (const std::string& target : targets) text += Escaped(target) + "\n";
  return text;
}

std::optional<std::vector<std::string>> ReadManifest(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kFirstLine) return std::nullopt;
  std::vector<std::string> targets;
  while (std::getline(lines, line))
    if (!line.empty()) targets.push_back(Unescaped(line));
  return targets;
}
