#include "platform/start_environment.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

struct Captured {
  bool done = false;
  std::vector<std::string> environment;
  std::optional<std::string> startedAs;
};

Captured& State() {
  static Captured captured;
  return captured;
}

}  // namespace

void CaptureStartEnvironment() {
  Captured& state = State();
  if (state.done) return;
  state.done = true;
  if (const char* startedAs = std::getenv(kStartedAsVariable); startedAs != nullptr && *startedAs != '\0') {
    state.startedAs = startedAs;
  }
  ::unsetenv(kStartedAsVariable);
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    state.environment.emplace_back(*entry);
  }
}

const std::vector<std::string>& StartEnvironment() {
  CaptureStartEnvironment();
  return State().environment;
}

const std::optional<std::string>& StartedAsFile() {
  CaptureStartEnvironment();
  return State().startedAs;
}
