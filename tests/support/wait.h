#pragma once
// Waiting for a condition with a bound, the one loop of every tier of
// tests: the tests never wait a fixed time and hope.
#include <chrono>
#include <thread>

using Milliseconds = std::chrono::milliseconds;

// Between tries of a test without an event loop.
inline void SleepFor(Milliseconds pause) { std::this_thread::sleep_for(pause); }

// True as soon as condition() holds, false when it still does not after
// `limit`. The condition is always tried at least once; between tries
// `pause(interval)` runs: a sleep, or for tests on an event loop the loop
// itself (media_test::WaitUntil).
template <typename Condition, typename Pause>
bool WaitWithPauses(Condition condition, Milliseconds limit, Milliseconds interval, Pause pause) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pause(interval);
  }
}
