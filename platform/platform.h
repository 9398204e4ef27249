#pragma once
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/picture_decoder.h"
#include "platform/shell_launcher.h"
#include "platform/sound_player.h"
#include "platform/system_info.h"
#include "platform/window_system.h"

// Everything a program asks of the desktop, handed to it by its main.
struct Platform {
  WindowSystem& windows;
  SystemInfo& system;
  MessageBoxes& messages;
  SoundPlayer& sound;
  ShellLauncher& shell;
  FileDialogs& fileDialogs;
  PictureDecoder& pictures;
};
