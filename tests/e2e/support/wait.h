#pragma once
// Waiting for what a program does, polling often.
#include "tests/support/wait.h"

template <typename Condition>
bool WaitUntil(Condition condition, Milliseconds limit = Milliseconds(10000),
               Milliseconds interval = Milliseconds(20)) {
  return WaitWithPauses(condition, limit, interval, SleepFor);
}
