// make_demo <folder>          writes the demo project into the folder
// make_demo --splash <file>   writes only the editor's start-up picture
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/project_format.h"
#include "tools/bmp_output.h"
#include "tools/clip_encoder.h"
#include "tools/demo_layout.h"
#include "tools/demo_settings.h"
#include "tools/menu_pictures.h"
#include "tools/wave_tones.h"

namespace {

bool WriteText(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

std::string ReadmeText(const DemoProject& project) {
  return project.title + "\n\n"
         "This folder is a complete picture-menu project: the player menurun,\n"
         "the editor spotedit, the pictures menu1.bmp to menu3.bmp with their\n"
         "highlighted copies menu1h.bmp to menu3h.bmp, the settings file\n"
         "menurun.ini, three sounds and two clips.\n\n"
         "Run ./menurun to see it. Point at a button and it lights up; click\n"
         "\"More demos\" to change the menu or \"Quit\" to leave.\n\n"
         "Run ./spotedit and right-click to change it: open Menu1h.bmp, drag a\n"
         "box over a button and say what it does. The title, the sounds and the\n"
         "clips are set from the same menu.\n";
}

bool WriteSounds(const QDir& folder, const DemoProject& project) {
  const auto path = [&](const std::string& name) { return folder.filePath(QString::fromStdString(name)).toStdString(); };
  return WriteWave(path(project.passOverSound), {{1320, 1320, 0.07}}) &&
         WriteWave(path(project.selectSound), {{660, 660, 0.07}, {990, 990, 0.1}}) &&
         WriteWave(path(project.menuChangeSound), {{440, 880, 0.25}});
}

bool WriteMenus(const QDir& folder, const DemoProject& project) {
  for (const DemoMenu& menu : project.menus) {
    const MenuPictures pictures = MakeMenuPictures(menu);
    if (!SaveBmp(pictures.normal, folder.filePath(QString::fromStdString(MenuPictureName(menu.number, false)))) ||
        !SaveBmp(pictures.lit, folder.filePath(QString::fromStdString(MenuPictureName(menu.number, true))))) {
      return false;
    }
  }
  return true;
}

bool WriteClips(const QDir& folder, const DemoProject& project) {
  for (const DemoClip& clip : project.clips) {
    if (!EncodeClip(clip, folder.filePath(QString::fromStdString(clip.fileName)))) return false;
  }
  return true;
}

bool WriteProject(const QString& folderPath) {
  const DemoProject& project = TheDemoProject();
  if (!QDir().mkpath(folderPath)) {
    std::fprintf(stderr, "make_demo: cannot make %s\n", qPrintable(folderPath));
    return false;
  }
  const QDir folder(folderPath);
  const bool written = WriteMenus(folder, project) &&
                       SaveBmp(MakeEditorSplash(), folder.filePath("spotedit.bmp")) &&
                       WriteSounds(folder, project) && WriteClips(folder, project) &&
                       WriteText(folder.filePath(kSettingsFileName), DemoSettingsText(project)) &&
                       WriteText(folder.filePath(QString::fromStdString(project.readmeFileName)), ReadmeText(project));
  if (!written) std::fprintf(stderr, "make_demo: the demo project in %s is incomplete\n", qPrintable(folderPath));
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing text needs a GUI application, not a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--splash") == 0) {
    return SaveBmp(MakeEditorSplash(), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  }
  if (argc == 2 && argv[1][0] != '-') return WriteProject(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
  std::fprintf(stderr, "usage: make_demo <folder>\n       make_demo --splash <file>\n");
  return 2;
}
