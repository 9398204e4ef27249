#include "platform/win32/win32_shell_launcher.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "base/file_path.h"
#include "platform/program_launch.h"

namespace {

// The shell wants an apartment of its own kind on the thread that asks it.
void OpenOnThisThread(const std::wstring& target, int showCommand) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  // No message box about a file that cannot be opened: the launcher
  // reports nothing, as on Linux; and the thread stays until the shell is
  // done with the request.
  request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  request.lpVerb = L"open";
  request.lpFile = target.c_str();
  request.nShow = showCommand;
  (void)ShellExecuteExW(&request);
  if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace

Win32ShellLauncher::~Win32ShellLauncher() {
  const std::lock_guard guard(lock_);
  for (Opening& opening : openings_) opening.thread.join();
}

// A document opens without the parameters, as on Linux.
void Win32ShellLauncher::ShellExecuteFile(const std::string& operation, const std::string& file,
                                          const std::optional<std::string>& parameters, int showCommand) {
  try {
    // A URL's bytes become the shell's text as a name's do.
    if (const std::optional<LaunchTarget> document = StartProgramOrFindDocument(operation, file, parameters))
      OpenWithShell(SystemPath(document->path).wstring(), showCommand);
  } catch (...) {
    // The launcher reports nothing, and nothing it meets may end the player.
  }
}

void Win32ShellLauncher::OpenWithShell(const std::wstring& target, int showCommand) {
  const std::lock_guard guard(lock_);
  // Threads that are done are joined here, so that they do not pile up.
  std::erase_if(openings_, [](Opening& opening) {
    if (!opening.done->load()) return false;
    opening.thread.join();
    return true;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([target, showCommand, done] {
    OpenOnThisThread(target, showCommand);
    done->store(true);
  });
  openings_.push_back(Opening{std::move(thread), std::move(done)});
}
