#pragma once
#include <QApplication>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_picture_decoder.h"
#include "platform/qt/qt_shell_launcher.h"
#include "platform/qt/qt_sound_player.h"
#include "platform/qt/qt_start_setup.h"
#include "platform/qt/qt_system_info.h"
#include "platform/qt/qt_window_system.h"

// The whole platform on Qt: the application object of Qt and every service
// the programs use. A program's main makes one and hands platform() to its
// application object; it must outlive every dialog.
class QtPlatform {
 public:
  // `resources`: the program's templates and menus. `folderArgument`: the
  // project folder the command line named (StartFromCommandLine).
  QtPlatform(int argc, char** argv, ProgramResources resources,
             std::optional<std::string> folderArgument = std::nullopt);
  ~QtPlatform();
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  Platform& platform() { return platform_; }
  const ProgramResources& resources() const { return windows_.resources(); }

  // The program file's name without its extension: the caption of the
  // program's message boxes.
  static QString ProgramName();

 private:
  QtStartSetup setup_;
  QApplication application_;
  QtWindowSystem windows_;
  QtSystemInfo system_;
  QtMessageBoxes messages_;
  QtSoundPlayer sound_;
  QtShellLauncher shell_;
  QtFileDialogs fileDialogs_;
  QtPictureDecoder pictures_;
  Platform platform_;
};
