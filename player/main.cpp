#include "platform/desktop.h"
#include "player/player_app.h"
#include "resources/resources.h"

namespace {

const CommandLineSyntax kSyntax{"menurun",
                                "Usage: menurun [FOLDER]\n"
                                "Shows the picture menu of the project in FOLDER (default: the folder\n"
                                "the program lies in), started as if from FOLDER.\n"
                                "  --help     print this text\n"
                                "  --version  print the version\n"
                                "The keys, the mouse and the settings: man menurun\n",
                                {}};

}  // namespace

int main(int argc, char** argv) {
  return RunDesktopProgram<PlayerApp>(kSyntax, argc, argv, TheProgramResources());
}
