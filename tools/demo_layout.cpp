#include "tools/demo_layout.h"

#include "common/project_format.h"

namespace {

// Three buttons along the bottom edge, clear of the centred clip.
QRect BottomHotspot(int column) {
  constexpr int width = 184;
  constexpr int gap = 20;
  constexpr int left = (kMenuWidth - 3 * width - 2 * gap) / 2;
  return QRect(left + column * (width + gap), 384, width, 64);
}

DemoButton Button(int column, const QString& label, std::string action, bool quitAfter = false) {
  return DemoButton{label, BottomHotspot(column), std::move(action), quitAfter};
}

DemoProject MakeProject() {
  DemoProject project;
  project.title = "Menurun demo";
  project.passOverSound = "pass.wav";
  project.selectSound = "select.wav";
  project.menuChangeSound = "change.wav";
  project.readmeFileName = "readme.txt";
  project.clips = {DemoClip{"intro.avi"}, DemoClip{"orbit.avi"}};

  DemoMenu main;
  main.number = 1;
  main.bitCount = 24;
  main.heading = "Menurun demo";
  main.lines = {"Point at a button and it lights up.", "Click it to open a document or to change the menu."};
  main.skyTop = QColor(18, 32, 74);
  main.skyBottom = QColor(60, 20, 84);
  main.buttonColor = QColor(46, 110, 190);
  main.buttons = {Button(0, "Read me", project.readmeFileName), Button(1, "More demos", GoToMenuAction(2)),
                  Button(2, "Quit", "", true)};
  main.clipFileName = "intro.avi";

  DemoMenu more;
  more.number = 2;
  more.bitCount = 8;
  more.heading = "More demos";
  more.lines = {"This menu is an 8-bit picture with its own palette.",
                "Each menu is a pair of pictures: menu2.bmp and menu2h.bmp.",
                "A lit button is copied from the highlighted one.",
                "Up to 40 menus, 50 hotspots each, one clip per menu.",
                "Sounds play on pointing, clicking and changing menus."};
  more.skyTop = QColor(16, 70, 60);
  more.skyBottom = QColor(8, 30, 40);
  more.buttonColor = QColor(30, 150, 110);
  more.buttons = {Button(0, "Colours", GoToMenuAction(3)), Button(1, "Back", GoToMenuAction(1)), Button(2, "Quit", "", true)};

  DemoMenu colours;
  colours.number = 3;
  colours.bitCount = 24;
  colours.heading = "Colours";
  colours.lines = {"A 24-bit picture with a clip of its own.", "The clip stops when a button starts a program."};
  colours.skyTop = QColor(96, 30, 24);
  colours.skyBottom = QColor(40, 12, 50);
  colours.buttonColor = QColor(200, 96, 40);
  colours.buttons = {Button(0, "Main menu", GoToMenuAction(1)), Button(1, "Back", GoToMenuAction(2)), Button(2, "Quit", "", true)};
  colours.clipFileName = "orbit.avi";

  project.menus = {main, more, colours};
  return project;
}

}  // namespace

const DemoProject& TheDemoProject() {
  static const DemoProject project = MakeProject();
  return project;
}

QRect CentredClipRect(const DemoClip& clip) {
  // The player's Center placement: each half taken on its own.
  return QRect(kMenuWidth / 2 - clip.width / 2, kMenuHeight / 2 - clip.height / 2, clip.width, clip.height);
}

const DemoClip* FindClip(const DemoProject& project, const std::string& fileName) {
  for (const DemoClip& clip : project.clips) {
    if (clip.fileName == fileName) return &clip;
  }
  return nullptr;
}
