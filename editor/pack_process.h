#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// menurun-pack run by the editor: started without a shell, with the
// environment the user started the editor with; what it writes on its
// standard output and error is read back while it runs, never blocking
// the window, and it can be interrupted (it then takes back what it wrote).
class PackProcess {
 public:
  // No value when the program cannot be started.
  static std::unique_ptr<PackProcess> Start(const std::string& program, const std::vector<std::string>& arguments);
  // A pack still running is interrupted and waited for.
  virtual ~PackProcess() = default;

  // The whole lines written since the last call; at the end also a last
  // line without its line end.
  virtual std::vector<std::string> TakeLines() = 0;
  // Asks the pack to stop.
  virtual void Interrupt() = 0;
  // Its exit status, 128 + the signal's number when a signal ended it,
  // once it has ended and everything it wrote has been taken; no value
  // before.
  virtual std::optional<int> Ended() = 0;
};
