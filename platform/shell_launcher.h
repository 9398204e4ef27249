#pragma once
#include <optional>
#include <string>

constexpr int kShowNormal = 1;

// Opens a file by name: a program is started with its parameters, any other
// file opens with the desktop's associated program. Relative names resolve
// from the current directory. Never goes through a command interpreter and
// never blocks the user interface. The result is not reported.
class ShellLauncher {
 public:
  virtual ~ShellLauncher() = default;
  // parameters: no value means none at all, as opposed to an empty text.
  virtual void ShellExecuteFile(const std::string& operation, const std::string& file,
                            const std::optional<std::string>& parameters, int showCommand) = 0;
};
