#include "platform/qt/qt_sound_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "media_test_support.h"

namespace fs = std::filesystem;

namespace {

void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 8-bit wave file of a square tone, long enough to be still playing
// when a test looks.
void WriteWave(const fs::path& path, int seconds) {
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t samples = kRate * static_cast<std::uint32_t>(seconds);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  WriteLittleEndian(out, 36 + samples, 4);
  out << "WAVEfmt ";
  WriteLittleEndian(out, 16, 4);     // format chunk size
  WriteLittleEndian(out, 1, 2);      // PCM
  WriteLittleEndian(out, 1, 2);      // channels
  WriteLittleEndian(out, kRate, 4);  // samples per second
  WriteLittleEndian(out, kRate, 4);  // bytes per second
  WriteLittleEndian(out, 1, 2);      // block align
  WriteLittleEndian(out, 8, 2);      // bits per sample
  out << "data";
  WriteLittleEndian(out, samples, 4);
  for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>((i / 20) % 2 ? 0xc0 : 0x40));
}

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
  player_.PlaySound(File("sounds/beep.wav"), SND_ASYNC);
  EXPECT_TRUE(player_.IsPlaying());
  player_.PlaySound(File("other.wav"), SND_ASYNC);
  EXPECT_TRUE(player_.IsPlaying());
  player_.PlaySound(File("missing.wav"), SND_ASYNC);
  EXPECT_FALSE(player_.IsPlaying()) << "a request that plays nothing still ends the sound before";
}

TEST_F(SoundPlayerTest, NothingPlaysForNamesThatAreNoWaveFile) {
  fs::create_directories(folder_.path() / "folder.wav");
  for (const std::string& name :
       {std::string(), File("missing.wav"), File("notes.wav"), File("short.wav"), File("folder.wav")}) {
    SCOPED_TRACE(name);
    player_.PlaySound(File("other.wav"), SND_ASYNC);
    ASSERT_TRUE(player_.IsPlaying());
    player_.PlaySound(name, SND_ASYNC);
    EXPECT_FALSE(player_.IsPlaying());
  }
}

TEST_F(SoundPlayerTest, AWaveFileThatCannotBeDecodedEndsSilently) {
  player_.PlaySound(File("broken.wav"), SND_ASYNC);
  EXPECT_TRUE(media_test::WaitUntil([&] { return !player_.IsPlaying(); }));
  player_.PlaySound(File("other.wav"), SND_ASYNC);
  EXPECT_TRUE(player_.IsPlaying());
}

TEST_F(SoundPlayerTest, ResolvesNamesWrittenOnWindowsFromTheCurrentFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder_.path());
  player_.PlaySound("SOUNDS\\Beep.WAV", SND_ASYNC);
  fs::current_path(previous);
  EXPECT_TRUE(player_.IsPlaying());
}

}  // namespace
