#include "editor/editor_app.h"
#include "platform/desktop.h"
#include "resources/resources.h"

namespace {

const CommandLineSyntax kSyntax{"spotedit",
                                "Usage: spotedit [FOLDER]\n"
                                "Edits the picture-menu project in FOLDER (default: the folder the\n"
                                "program lies in; an installed editor asks for the folder), started\n"
                                "as if from FOLDER.\n"
                                "  --help     print this text\n"
                                "  --version  print the version\n"
                                "The keys, the mouse and the settings: man spotedit\n",
                                {}};

}  // namespace

int main(int argc, char** argv) {
  return RunDesktopProgram<EditorApp>(kSyntax, argc, argv, TheProgramResources());
}
