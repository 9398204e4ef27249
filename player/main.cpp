#include "platform/qt/qt_platform.h"
#include "player/player_app.h"

int main(int argc, char** argv) {
  QtPlatform qt(argc, argv);
  PlayerApp app(qt.platform());
  app.InitInstance();
  return 0;
}
