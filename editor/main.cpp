#include "editor/editor_app.h"
#include "platform/program_start.h"
#include "platform/qt/qt_platform.h"
#include "resources/resources.h"

namespace {

const CommandLineSyntax kSyntax{"spotedit",
                                "Usage: spotedit [FOLDER]\n"
                                "Edits the picture-menu project in FOLDER (default: the folder the\n"
                                "program lies in; an installed editor asks for the folder), started\n"
                                "as if from FOLDER.\n"
                                "  --help     print this text\n"
                                "  --version  print the version\n",
                                {}};

}  // namespace

int main(int argc, char** argv) {
  // Read before Qt starts, so that help and version open no window.
  const ProgramStart start = StartFromCommandLine(kSyntax, argc, argv);
  if (start.exitStatus) return *start.exitStatus;
  QtPlatform qt(argc > 0 ? 1 : 0, argv, TheProgramResources(), start.folder);
  EditorApp app(qt.platform());
  app.InitInstance();
  return 0;
}
