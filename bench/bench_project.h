#pragma once
// Projects made by code for the benchmarks: a temporary folder that is
// removed again, menu pictures of a given size and format, and the player
// started on such a folder against the recording platform.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/project_settings.h"
#include "player/player_dialog.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/recording_platform.h"

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "menurun-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A menu picture: a colour pattern that differs between the normal and the
// highlighted picture, 8-bit with a 256-colour table or 24-bit.
inline std::vector<std::uint8_t> MenuPicture(int width, int height, int bitCount, bool highlighted) {
  BmpSpec bmp{.width = width, .height = height, .bitCount = bitCount};
  const std::uint32_t tint = highlighted ? 0x204000 : 0;
  if (bitCount == 8) {
    for (std::uint32_t i = 0; i < 256; ++i) bmp.colorTable.push_back((i * 0x010203 + tint) & 0xffffff);
    bmp.pixel = [](int x, int y) { return static_cast<std::uint32_t>((x / 4 + y / 3) & 0xff); };
  } else {
    bmp.pixel = [tint](int x, int y) {
      return (static_cast<std::uint32_t>(x & 0xff) << 16 | static_cast<std::uint32_t>(y & 0xff) << 8 | 0x40) ^ tint;
    };
  }
  return MakeBmp(bmp);
}

// The player as its program runs it, on the project in folder; the window
// is sized to menu 1 by OnInitDialog.
struct PlayerRun {
  explicit PlayerRun(const std::string& folder) { recording.modulePath = folder + "/menurun"; }

  RecordingPlatform recording;
  ProjectSettings settings;
  PlayerDialog player{recording.platform(), settings};
};
