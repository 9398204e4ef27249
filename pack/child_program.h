#pragma once
#include <string>
#include <vector>

// The system's programs the pack asks (ldd, dpkg, dpkg-query, strip,
// xorriso): started without a shell, with LC_ALL=C so that what they print
// reads the same everywhere, and waited for. A cancel request
// (cancel_request.h) while one runs ends it.

enum class ChildEnd {
  Exited,     // it ran and ended by itself; see status
  NotFound,   // there is no such program (on PATH, for a bare name)
  Cancelled,  // a cancel request ended it
  Failed,     // it could not be started, or a signal ended it
};

struct ChildOutcome {
  ChildEnd end = ChildEnd::Failed;
  int status = 0;       // its exit status, when it exited
  std::string output;   // what it wrote to standard output
  std::string errors;   // and to standard error
};

// `command` is the program, looked up on PATH when it holds no '/', and
// its arguments.
ChildOutcome RunChildProgram(const std::vector<std::string>& command);
