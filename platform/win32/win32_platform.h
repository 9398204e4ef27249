#pragma once
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/resource_types.h"
#include "platform/win32/win32_file_dialogs.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_picture_decoder.h"
#include "platform/win32/win32_shell_launcher.h"
#include "platform/win32/win32_sound_player.h"
#include "platform/win32/win32_system_info.h"
#include "platform/win32/win32_window_system.h"

// The whole platform on the Windows API: every service the programs use.
// A program's main makes one (through MakeDesktop) and hands platform() to
// its application object; it must outlive every dialog.
class Win32Platform {
 public:
  Win32Platform(ProgramResources resources, std::optional<std::string> folderArgument);
  ~Win32Platform();
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  Platform& platform() { return platform_; }

 private:
  Win32WindowSystem windows_;
  Win32SystemInfo system_;
  Win32MessageBoxes messages_;
  Win32SoundPlayer sound_;
  Win32ShellLauncher shell_;
  Win32FileDialogs fileDialogs_;
  Win32PictureDecoder pictures_;
  Platform platform_;
  bool comInitialised_ = false;
};
