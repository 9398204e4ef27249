#include "base/file_spelling.h"

#include <filesystem>
#include <system_error>

std::optional<std::string> ExistingSpelling(const std::string& folder, const std::string& relative) {
  const std::string joined = folder + relative;
  std::error_code error;
  if (!std::filesystem::exists(joined, error)) return std::nullopt;
  return joined;
}
