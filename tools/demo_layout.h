#pragma once
// What the demo project holds, in one place: the painted pictures and the
// written settings both come from this description, so a hotspot always
// covers the button drawn for it.
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

struct DemoButton {
  QString label;
  QRect hotspot;        // the stored rectangle; the button is drawn inside it
  std::string action;   // "_menu2", a document, or empty
  bool quitAfter = false;
};

struct DemoClip {
  std::string fileName;  // beside the programs, as the settings name it
  int width = 160;
  int height = 120;
  int framesPerSecond = 15;
  int frameCount = 45;
};

struct DemoMenu {
  int number = 1;
  int bitCount = 24;     // 8 writes the pictures with a colour table
  QString heading;
  QStringList lines;     // body text beside or below the heading
  QColor skyTop;         // background gradient
  QColor skyBottom;
  QColor buttonColor;
  std::vector<DemoButton> buttons;
  std::string clipFileName;  // empty: no clip for this menu
};

struct DemoProject {
  std::string title;
  std::string passOverSound;
  std::string selectSound;
  std::string menuChangeSound;
  std::string readmeFileName;
  std::vector<DemoMenu> menus;
  std::vector<DemoClip> clips;
};

constexpr int kMenuWidth = 640;
constexpr int kMenuHeight = 480;

const DemoProject& TheDemoProject();

// Where the player puts a clip of this size with Center alignment.
QRect CentredClipRect(const DemoClip& clip);

const DemoClip* FindClip(const DemoProject& project, const std::string& fileName);
