#pragma once
#include <cstdio>
#include <utility>

#include "platform/event_guard.h"

// A handler called from a window procedure; what it throws is reported on
// standard error.
template <typename Handler>
void CallGuarded(const char* what, Handler&& handler) noexcept {
  CallReportingExceptions(
      what, [](const char* where, const char* reason) { std::fprintf(stderr, "%s: %s\n", where, reason); },
      std::forward<Handler>(handler));
}
