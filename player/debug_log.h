#pragma once
#include <fstream>
#include <string>

// The player's debug log: a text file written with the line ends of a
// Windows text file (CR LF). Closed when the object ends.
class DebugLog {
 public:
  // Creates or empties the file. A file of that name in another letter case
  // is the one used. False when it cannot be opened for writing.
  bool Open(const std::string& name);
  // Appends one line; a line end of its own is not needed. Each line is
  // flushed, so the log is complete however the program ends.
  void WriteLine(const std::string& line);

 private:
  std::ofstream file_;
};
