#include "player/player_app.h"

#include "player/player_dialog.h"

PlayerApp::PlayerApp(Platform& platform) : Application(platform) {}

PlayerApp::~PlayerApp() = default;

bool PlayerApp::InitInstance() {
  PlayerDialog dialog(platform(), settings_);
  dialog.DoModal();
  return false;
}
