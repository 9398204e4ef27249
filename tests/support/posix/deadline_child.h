#pragma once
// Runs a piece of a test in a child process that must end within a
// deadline, so that a call which would block for ever (opening a FIFO that
// nobody writes) fails the test instead of hanging it.
#include <chrono>
#include <functional>
#include <optional>

// The child's exit status (the body's result, 0 to 255), or nothing when it
// was still running at the deadline (it is killed then) or died by a signal.
std::optional<int> RunInChildWithDeadline(const std::function<int()>& body,
                                          std::chrono::milliseconds deadline = std::chrono::seconds(10));
