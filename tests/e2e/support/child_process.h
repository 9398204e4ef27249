#pragma once
// Programs run by the end-to-end tests: started with fork and exec, kept by
// their process id and stopped by it (SIGTERM, then SIGKILL).
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "tests/e2e/support/wait.h"

struct LaunchOptions {
  std::string display;           // ":N"; the child's DISPLAY
  std::string workingDirectory;  // empty: the test's own
  // Other variables to set, "NAME=value", or to remove, "NAME"; they win
  // over the display and platform settings made for every program.
  std::vector<std::string> environment;
  // Where standard output and standard error go, when not empty.
  std::string outputFile;
};

inline LaunchOptions OnDisplay(std::string display, std::string workingDirectory = {}) {
  LaunchOptions options;
  options.display = std::move(display);
  options.workingDirectory = std::move(workingDirectory);
  return options;
}

class ChildProcess {
 public:
  ChildProcess() = default;
  // Starts argv[0] (looked up in PATH when it holds no slash). On failure
  // the object holds no process and running() is false.
  ChildProcess(const std::vector<std::string>& argv, const LaunchOptions& options);
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  bool running();
  // The exit status once the process has ended by itself within `limit`;
  // nothing while it runs on or when it died from a signal.
  std::optional<int> WaitForExit(Milliseconds limit);
  // SIGTERM, a short wait, then SIGKILL; reaps the process.
  void Stop();

 private:
  void Reap(int status);

  pid_t pid_ = -1;
  bool ended_ = false;
  std::optional<int> exitStatus_;
};

// Runs a short tool to its end and returns what it wrote to standard output,
// or nothing when it could not start, failed, or outlived `limit` (it is
// killed then).
std::optional<std::string> RunTool(const std::vector<std::string>& argv, const LaunchOptions& options,
                                   Milliseconds limit = Milliseconds(10000));

// Whether a program of this name is on the PATH.
bool ProgramOnPath(const std::string& name);
