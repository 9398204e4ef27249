#pragma once
#include "platform/shell_launcher.h"

// Programs start directly (see platform/program_launch.h); every other file,
// folder or URL opens with the desktop's associated program through the
// desktop's opener (xdg-open, else gio), started the same way.
class QtShellLauncher : public ShellLauncher {
 public:
  void ShellExecuteFile(const std::string& operation, const std::string& file,
                    const std::optional<std::string>& parameters, int showCommand) override;
};
