#include <utility>

#include "platform/desktop.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_program_output.h"

namespace {

// Before main: the command line's answers need their way out first.
ProgramOutput programOutput;

class Win32Desktop : public Desktop {
 public:
  Win32Desktop(ProgramResources resources, std::optional<std::string> folderArgument)
      : win32_(resources, std::move(folderArgument)) {}
  Platform& platform() override { return win32_.platform(); }

 private:
  Win32Platform win32_;
};

}  // namespace

// The command line is read by StartFromCommandLine; the window system needs
// nothing of it.
std::unique_ptr<Desktop> MakeDesktop(int, char**, ProgramResources resources,
                                     std::optional<std::string> folderArgument) {
  programOutput.DesktopStarted();
  return std::make_unique<Win32Desktop>(resources, std::move(folderArgument));
}
