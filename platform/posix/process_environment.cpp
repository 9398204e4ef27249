#include "platform/process_environment.h"

#include <cstdlib>

extern char** environ;

std::optional<std::string> TakeEnvironmentVariable(const char* name) {
  std::optional<std::string> value;
  if (const char* text = std::getenv(name)) value = text;
  ::unsetenv(name);
  return value;
}

std::vector<std::string> EnvironmentEntries() {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

void AnnounceCurrentFolder(const std::string& folder) { ::setenv("PWD", folder.c_str(), 1); }
