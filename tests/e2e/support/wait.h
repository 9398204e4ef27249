#pragma once
// Waiting for a condition with a bound, polling often: the tests never sleep
// a fixed time and hope.
#include <chrono>
#include <thread>

using Milliseconds = std::chrono::milliseconds;

// True as soon as condition() holds, false when it still does not after
// `limit`. The condition is always tried at least once.
template <typename Condition>
bool WaitUntil(Condition condition, Milliseconds limit = Milliseconds(10000),
               Milliseconds interval = Milliseconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}
