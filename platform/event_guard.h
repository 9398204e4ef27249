#pragma once
#include <exception>
#include <utility>

// Runs one handler at the edge between a system's event dispatch and the
// programs. An exception must not unwind through the dispatch (on some
// systems that ends the process), so whatever is thrown is handed to
// report(what, reason) and dropped.
template <typename Report, typename Handler>
void CallReportingExceptions(const char* what, Report&& report, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    report(what, error.what());
  } catch (...) {
    report(what, "unknown exception");
  }
}
