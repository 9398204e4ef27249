#pragma once
// A private X server (Xvfb) for one test program: 1024 x 768, 24 bits, no
// window manager, on a free display number.
#include <string>

#include "tests/e2e/support/child_process.h"

class XServer {
 public:
  // Starts the server and waits until it answers; display() is empty when
  // that failed within `limit`.
  explicit XServer(Milliseconds limit = Milliseconds(15000));
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool ready() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":N"

  // Whether Xvfb and the tools the tests drive it with are installed.
  static bool ToolsInstalled();

 private:
  bool StartOn(int number, Milliseconds limit);

  ChildProcess server_;
  std::string display_;
};
