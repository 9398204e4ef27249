// Where no sound server runs, the player's sounds go to ALSA: its default
// device here is a file, which the played sound's samples fill.
#include <QAudioDevice>
#include <QMediaDevices>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/qt/qt_sound_player.h"
#include "tests/qt/media_test_support.h"
#include "tests/support/wave_writer.h"

namespace fs = std::filesystem;

namespace {

class AlsaSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ALSA's whole configuration, instead of the system's: the default
    // device writes what it plays into a file and sounds nowhere.
    std::ofstream(folder_.path() / "asound.conf")
        << "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" << Played().string()
        << "\"\n  format \"raw\"\n}\n";
    ::setenv("ALSA_CONFIG_PATH", (folder_.path() / "asound.conf").c_str(), 1);
    WriteWave(folder_.path() / "beep.wav", 1);
  }
  void TearDown() override { ::unsetenv("ALSA_CONFIG_PATH"); }
  fs::path Played() const { return folder_.path() / "played.raw"; }
  std::uintmax_t PlayedBytes() const {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(Played(), error);
    return error ? 0 : size;
  }

  media_test::TemporaryFolder folder_;
};

TEST_F(AlsaSoundTest, WithoutASoundServerTheSoundIsPlayedToAlsa) {
  if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "a sound server runs here";
  QtSoundPlayer player;
  player.PlaySoundFile((folder_.path() / "beep.wav").string(), kSoundAsync);
  EXPECT_TRUE(player.IsPlaying());
  // The second of 8-bit samples at 8000 a second reaches the device.
  EXPECT_TRUE(media_test::WaitUntil([&] { return PlayedBytes() >= 8000; }))
      << PlayedBytes() << " bytes reached ALSA's device";
  EXPECT_TRUE(media_test::WaitUntil([&] { return !player.IsPlaying(); })) << "the sound does not end";
}

}  // namespace
