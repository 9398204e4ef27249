#pragma once
#include <cstdio>
#include <exception>
#include <utility>

// Runs one handler at the edge between the window procedure and the
// programs. An exception must not unwind through the system's message
// dispatch, so whatever is thrown is reported on standard error and dropped.
template <typename Handler>
void CallGuarded(const char* what, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", what, error.what());
  } catch (...) {
    std::fprintf(stderr, "%s: unknown exception\n", what);
  }
}
