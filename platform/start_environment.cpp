#include "platform/start_environment.h"

#include <utility>

#include "platform/process_environment.h"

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
  std::optional<std::string> startedAs = TakeEnvironmentVariable(kStartedAsVariable);
  if (startedAs && !startedAs->empty()) state.startedAs = std::move(startedAs);
  state.environment = EnvironmentEntries();
}

const std::vector<std::string>& StartEnvironment() {
  CaptureStartEnvironment();
  return State().environment;
}

const std::optional<std::string>& StartedAsFile() {
  CaptureStartEnvironment();
  return State().startedAs;
}
