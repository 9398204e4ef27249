#include "player/player_app.h"

#include <iostream>

#include "platform/command_line.h"
#include "player/player_dialog.h"
#include "player/project_folder.h"

PlayerApp::PlayerApp(Platform& platform) : Application(platform) {}

PlayerApp::~PlayerApp() = default;

bool PlayerApp::InitInstance() {
  // Installed and started where there is no project: a line that says how
  // to start it, rather than an empty window.
  if (!PlayerProjectFolder(platform().system)) {
    std::cerr << NoProjectMessage() << "\n";
    SetExitStatus(kCommandLineMisused);
    return false;
  }
  PlayerDialog dialog(platform(), settings_);
  dialog.DoModal();
  return false;
}
