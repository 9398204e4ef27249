#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/program_start.h"
#include "platform/resource_types.h"

// The desktop a program runs on. The platform chosen when the project is
// configured (MENURUN_PLATFORM) provides MakeDesktop; nothing else of the
// programs knows which one it is.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Every service the programs use; valid for the desktop's lifetime.
  virtual Platform& platform() = 0;
};

// `argv[0]` names the program to the window system; the rest of the command
// line has been read by StartFromCommandLine. `resources`: the program's
// templates and menus. `folderArgument`: the project folder it named.
std::unique_ptr<Desktop> MakeDesktop(int argc, char** argv, ProgramResources resources,
                                     std::optional<std::string> folderArgument);

// A desktop program's whole main: the command line read (help and version
// open no window), the desktop made, the application object `App` run.
template <typename App>
int RunDesktopProgram(const CommandLineSyntax& syntax, int argc, char** argv, ProgramResources resources) {
  const ProgramStart start = StartFromCommandLine(syntax, argc, argv);
  if (start.exitStatus) return *start.exitStatus;
  const std::unique_ptr<Desktop> desktop = MakeDesktop(argc > 0 ? 1 : 0, argv, resources, start.folder);
  App app(desktop->platform());
  app.InitInstance();
  return app.exitStatus();
}
