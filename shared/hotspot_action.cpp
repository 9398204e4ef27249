#include "shared/hotspot_action.h"

#include <cstdlib>
#include <string_view>

#include "common/project_format.h"

bool IsGoToMenuAction(const std::string& action) {
  return std::string_view(action).starts_with(kGoToMenuPrefix);
}

int GoToMenuNumber(const std::string& action) {
  const std::size_t digits = action.size() == 6 ? 1 : 2;
  const std::string numberText = action.size() > digits ? action.substr(action.size() - digits) : action;
  // Two characters at most, so the conversion cannot overflow.
  return static_cast<int>(std::strtol(numberText.c_str(), nullptr, 10));
}

CommandLine SplitCommandLine(const std::string& action) {
  const std::size_t blank = action.find(' ');
  if (blank == std::string::npos) return CommandLine{action, std::nullopt};
  return CommandLine{action.substr(0, blank), action.substr(blank + 1)};
}
