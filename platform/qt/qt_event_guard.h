#pragma once
#include <QtGlobal>
#include <exception>
#include <utility>

// Runs one handler at the edge between Qt's event loop and the programs.
// An exception must not unwind through Qt's event dispatch (that ends the
// process), so whatever is thrown is logged and dropped here.
template <typename Handler>
void CallGuarded(const char* what, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    qWarning("%s: %s", what, error.what());
  } catch (...) {
    qWarning("%s: unknown exception", what);
  }
}
