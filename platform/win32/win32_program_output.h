#pragma once
#include <iosfwd>
#include <sstream>

// A program of the windows subsystem starts without a console. Its
// standard output and error go to the file or pipe it was started with;
// else to the console it was started from (AttachConsole), as a console
// program's would; else they are kept, and shown in a message box when the
// program ends without having made its desktop (help, version or a misuse
// of the command line, which StartFromCommandLine answers before any
// window). Made before main, by the one instance of the desktop's file.
class ProgramOutput {
 public:
  ProgramOutput();
  ~ProgramOutput();
  ProgramOutput(const ProgramOutput&) = delete;
  ProgramOutput& operator=(const ProgramOutput&) = delete;

  // The desktop is made: from now on the windows tell the user, and what
  // is written without a console is dropped.
  void DesktopStarted();

 private:
  std::ostringstream output_;
  std::ostringstream errors_;
  std::streambuf* previousOutput_ = nullptr;
  std::streambuf* previousErrors_ = nullptr;
  bool keeping_ = false;
};
