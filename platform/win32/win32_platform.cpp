#include "platform/win32/win32_platform.h"

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <utility>

#include "platform/win32/core/wide_path.h"

namespace {

// The program file's name without its extension: the caption of the
// program's message boxes.
std::string ProgramName(SystemInfo& system) {
  return Utf8FromWide(std::filesystem::path(WidePath(system.ModuleFileName())).stem().wstring());
}

}  // namespace

Win32Platform::Win32Platform(ProgramResources resources, std::optional<std::string> folderArgument)
    : windows_(resources),
      system_(std::move(folderArgument)),
      messages_(ProgramName(system_)),
      platform_{windows_, system_, messages_, sound_, shell_, fileDialogs_, pictures_} {
  // The common controls of version 6 (the manifest asks for them) draw
  // the dialogs' controls in the system's current look.
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  // The accessible objects of the windows and the folder chooser are COM
  // objects of this thread.
  comInitialised_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

Win32Platform::~Win32Platform() {
  if (comInitialised_) ::CoUninitialize();
}
