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
  // The application object of this run, or null before it exists.
  static Application* Current();

 private:
  Platform& platform_;
};
