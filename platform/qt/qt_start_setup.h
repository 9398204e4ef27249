#pragma once
#include <string>
#include <vector>

// What must happen before Qt's application object exists. The user's
// environment is kept for what the programs start (start_environment.h).
// A program started from a handed-on folder (its starter script names the
// file the user started) takes Qt's plugins, GStreamer and the dialog font
// only from the runtime folder beside that file, so nothing of the host's
// Qt or GStreamer is mixed in. Every program runs on X11 unless another
// installed platform is asked for (qt_platform_choice.h), ends with a
// one-line message when there is no X server, keeps the console quiet
// (qt_quiet_console.h) and has a runtime folder (qt_runtime_folder.h).
class QtStartSetup {
 public:
  QtStartSetup(int argc, char** argv);
  QtStartSetup(const QtStartSetup&) = delete;
  QtStartSetup& operator=(const QtStartSetup&) = delete;

  // The arguments for Qt's application object, which keeps references to them.
  int& argc() { return argc_; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> pointers_;
  int argc_ = 0;
};

// The folder beside a handed-on program file that holds its runtime.
inline constexpr const char* kRuntimeFolderName = "menurun-runtime";
