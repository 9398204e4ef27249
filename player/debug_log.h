#pragma once
#include <string>

#include "base/system_handle.h"

// The player's debug log: a text file written with the line ends of a
// Windows text file (CR LF). Closed when the object ends.
class DebugLog {
 public:
  DebugLog() = default;
  ~DebugLog();
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;

  // Creates or empties the file. A file of that name in another letter case
  // is the one used. False when it cannot be opened for writing, and when
  // the name is a link or anything but a regular file: a project may ship
  // a link to another of the user's files, which must stay untouched.
  [[nodiscard]] bool Open(const std::string& name);
  // Appends one line; a line end of its own is not needed. Each line goes
  // straight to the file, so the log is complete however the program ends.
  void WriteLine(const std::string& line);

 private:
  SystemHandle file_ = kNoSystemHandle;
};
