#pragma once
#include <QtGlobal>
#include <utility>

#include "platform/event_guard.h"

// A handler called from Qt's event loop; what it throws is logged.
template <typename Handler>
void CallGuarded(const char* what, Handler&& handler) noexcept {
  CallReportingExceptions(
      what, [](const char* where, const char* reason) { qWarning("%s: %s", where, reason); },
      std::forward<Handler>(handler));
}
