#include "pack/package_owners.h"

#include <algorithm>
#include <sstream>

std::vector<std::string> ParsePackageOwners(const std::string& text) {
  std::vector<std::string> packages;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("diversion by ")) continue;
    const std::size_t end = line.find(": /");
    if (end == std::string::npos) continue;
    std::istringstream owners(line.substr(0, end));
    for (std::string owner; std::getline(owners, owner, ',');) {
      owner.erase(0, owner.find_first_not_of(' '));
      owner = owner.substr(0, owner.find(':'));
      if (!owner.empty()) packages.push_back(owner);
    }
  }
  std::sort(packages.begin(), packages.end());
  packages.erase(std::unique(packages.begin(), packages.end()), packages.end());
  return packages;
}
