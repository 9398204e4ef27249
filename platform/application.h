#pragma once
#include "platform/platform.h"

// The program's one application object. Its main constructs it with a
// platform and calls InitInstance, which runs the main dialog.
class Application {
 public:
  explicit Application(Platform& platform);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Returns false when the program should end without a message loop.
  virtual bool InitInstance() = 0;
  // Commands no dialog handled; true when handled.
  virtual bool OnCommand(int id);

  Platform& platform() { return platform_; }
  // The program's exit status once InitInstance has returned: 0 unless the
  // application set another.
  int exitStatus() const { return exitStatus_; }
  // The application object of this run, or null before it exists.
  static Application* Current();

 protected:
  void SetExitStatus(int status) { exitStatus_ = status; }

 private:
  Platform& platform_;
  int exitStatus_ = 0;
};
