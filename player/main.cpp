#include "platform/program_start.h"
#include "platform/qt/qt_platform.h"
#include "player/player_app.h"
#include "resources/resources.h"

namespace {

const CommandLineSyntax kSyntax{"menurun",
                                "Usage: menurun [FOLDER]\n"
                                "Shows the picture menu of the project in FOLDER (default: the folder\n"
                                "the program lies in), started as if from FOLDER.\n"
                                "  --help     print this text\n"
                                "  --version  print the version\n",
                                {}};

}  // namespace

int main(int argc, char** argv) {
  // Read before Qt starts, so that help and version open no window.
  const ProgramStart start = StartFromCommandLine(kSyntax, argc, argv);
  if (start.exitStatus) return *start.exitStatus;
  QtPlatform qt(argc > 0 ? 1 : 0, argv, TheProgramResources(), start.folder);
  PlayerApp app(qt.platform());
  app.InitInstance();
  return 0;
}
