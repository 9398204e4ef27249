#pragma once
// Settings files written by the tests, in the form the editor writes:
// "[Section]" and "key=value" lines ending in CR LF.
#include <string>
#include <utility>
#include <vector>

struct SettingsSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> keys;
};

std::string SettingsText(const std::vector<SettingsSection>& sections);
