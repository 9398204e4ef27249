#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/shell_launcher.h"

// Programs start directly with CreateProcessW (platform/program_launch.h:
// no command interpreter, the parameters split and quoted for the
// program's runtime, the current folder as theirs); every other file,
// folder or URL opens with ShellExecuteExW ("open"). Names resolve from
// the current folder here, as on Linux, before the shell sees them: the
// shell would look in the program's own folder first. The shell opens a
// document on a thread of its own, since it may take a while (or wait on
// the program it starts); the launcher waits for those threads when it
// goes, so that a document clicked right before the player closes still
// opens.
class Win32ShellLauncher : public ShellLauncher {
 public:
  Win32ShellLauncher() = default;
  ~Win32ShellLauncher() override;
  Win32ShellLauncher(const Win32ShellLauncher&) = delete;
  Win32ShellLauncher& operator=(const Win32ShellLauncher&) = delete;

  void ShellExecuteFile(const std::string& operation, const std::string& file,
                        const std::optional<std::string>& parameters, int showCommand) override;

 private:
  struct Opening {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void OpenWithShell(const std::wstring& target, int showCommand);

  std::mutex lock_;
  std::vector<Opening> openings_;
};
