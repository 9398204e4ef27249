#include "platform/win32/win32_sound_player.h"

#include <windows.h>
#include <mmsystem.h>

#include <filesystem>

#include "base/file_names.h"
#include "base/file_path.h"

namespace {

void StopSound() { PlaySoundW(nullptr, nullptr, 0); }

}  // namespace

// A sound still playing when the program ends stops with it.
Win32SoundPlayer::~Win32SoundPlayer() {
  if (started_) StopSound();
}

// Every request is asynchronous whatever the flags say: the programs only
// ever ask for kSoundAsync.
void Win32SoundPlayer::PlaySoundFile(const std::string& name, unsigned /*flags*/) {
  std::error_code error;
  const std::filesystem::path path = name.empty() ? std::filesystem::path() : SystemPath(ResolveStoredName(name));
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    if (started_) StopSound();
    return;
  }
  started_ = true;
  PlaySoundW(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}
