#include "editor/editor_app.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  QtPlatform qt(argc, argv);
  EditorApp app(qt.platform());
  app.InitInstance();
  return 0;
}
