#include "platform/qt/qt_sound_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/qt/media_test_support.h"
#include "tests/support/wave_writer.h"

namespace fs = std::filesystem;

namespace {

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_.path() / "sounds");
    WriteWave(folder_.path() / "sounds" / "beep.wav", 5);
    WriteWave(folder_.path() / "other.wav", 5);
    std::ofstream(folder_.path() / "notes.wav") << "not a wave file\n";
    std::ofstream(folder_.path() / "short.wav") << "RIF";
    // A wave header over a body that holds no format chunk.
    const char broken[] = "RIFF\x20\0\0\0WAVEjunkjunkjunkjunkjunkjunk";
    std::ofstream(folder_.path() / "broken.wav", std::ios::binary).write(broken, sizeof broken - 1);
  }

  std::string File(const std::string& name) const { return (folder_.path() / name).string(); }

  media_test::TemporaryFolder folder_;
  QtSoundPlayer player_;
};

TEST_F(SoundPlayerTest, PlaysAWaveFileAndANewRequestReplacesIt) {
  player_.PlaySoundFile(File("sounds/beep.wav"), kSoundAsync);
  EXPECT_TRUE(player_.IsPlaying());
  player_.PlaySoundFile(File("other.wav"), kSoundAsync);
  EXPECT_TRUE(player_.IsPlaying());
  player_.PlaySoundFile(File("missing.wav"), kSoundAsync);
  EXPECT_FALSE(player_.IsPlaying()) << "a request that plays nothing still ends the sound before";
}

TEST_F(SoundPlayerTest, ANameStoredInWindows1252FindsItsFileNamedInUtf8) {
  WriteWave(folder_.path() / "bo\xC3\xAEte.wav", 5);
  player_.PlaySoundFile(File("bo\xEEte.wav"), kSoundAsync);
  EXPECT_TRUE(player_.IsPlaying());
}

TEST_F(SoundPlayerTest, NothingPlaysForNamesThatAreNoWaveFile) {
  fs::create_directories(folder_.path() / "folder.wav");
  for (const std::string& name :
       {std::string(), File("missing.wav"), File("notes.wav"), File("short.wav"), File("folder.wav")}) {
    SCOPED_TRACE(name);
    player_.PlaySoundFile(File("other.wav"), kSoundAsync);
    ASSERT_TRUE(player_.IsPlaying());
    player_.PlaySoundFile(name, kSoundAsync);
    EXPECT_FALSE(player_.IsPlaying());
  }
}

TEST_F(SoundPlayerTest, AWaveFileThatCannotBeDecodedEndsSilently) {
  player_.PlaySoundFile(File("broken.wav"), kSoundAsync);
  EXPECT_TRUE(media_test::WaitUntil([&] { return !player_.IsPlaying(); }));
  player_.PlaySoundFile(File("other.wav"), kSoundAsync);
  EXPECT_TRUE(player_.IsPlaying());
}

// A stick written on another system: the folder's name is bytes that are no
// UTF-8, which Qt's text would not keep. The sound loads and plays on; a
// sound that fails to load, asked for behind it, shows when loading is over.
TEST_F(SoundPlayerTest, PlaysAWaveFileInAFolderNamedInBytesThatAreNoUtf8) {
  const fs::path folder = folder_.path() / "bytes-\xff\xfe-latin1-\xe9";
  fs::create_directories(folder);
  WriteWave(folder / "beep.wav", 5);
  player_.PlaySoundFile((folder / "beep.wav").string(), kSoundAsync);
  EXPECT_TRUE(player_.IsPlaying());
  QtSoundPlayer marker;
  marker.PlaySoundFile(File("broken.wav"), kSoundAsync);
  ASSERT_TRUE(media_test::WaitUntil([&] { return !marker.IsPlaying(); }));
  EXPECT_TRUE(player_.IsPlaying());
}

TEST_F(SoundPlayerTest, ResolvesNamesWrittenOnWindowsFromTheCurrentFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder_.path());
  player_.PlaySoundFile("SOUNDS\\Beep.WAV", kSoundAsync);
  fs::current_path(previous);
  EXPECT_TRUE(player_.IsPlaying());
}

}  // namespace
