// Sounds through PlaySoundW as the sound card gets them: the test runs with
// an ALSA sink that writes what Wine plays into a file (MENURUN_SOUND_SINK,
// made by tests/win32/CMakeLists.txt), each new sound over the last. The
// sink holds a wave file's samples as they are, a new request replaces the
// sound still playing, and a name that cannot be played stops it.
#include "platform/win32/win32_sound_player.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The samples of a wave file: its data chunk.
Bytes Samples(const fs::path& wave) {
  const Bytes bytes = ReadBytes(wave);
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = 0;
    std::memcpy(&size, &bytes[at + 4], 4);
    if (std::memcmp(&bytes[at], "data", 4) == 0 && at + 8 + size <= bytes.size())
      return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + size));
    at += 8 + size + (size & 1);
  }
  return {};
}

fs::path Fixture(const std::string& name) {
  const char* binaryDir = std::getenv("MENURUN_BINARY_DIR");
  return fs::path(binaryDir ? binaryDir : ".") / "tests" / "win32-clips" / name;
}

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* sink = std::getenv("MENURUN_SOUND_SINK");
    if (sink == nullptr) GTEST_SKIP() << "no sound sink (tests/win32/CMakeLists.txt sets one)";
    sink_ = sink;
    // The prefix of the test's own plays through ALSA, whose default device
    // is the sink; Wine reads the setting when the first sound plays.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", L"Audio", REG_SZ, L"alsa", sizeof L"alsa"),
              ERROR_SUCCESS);
    std::error_code error;
    fs::remove(sink_, error);
    short_ = Samples(Fixture("tone.wav"));
    long_ = Samples(Fixture("long-tone.wav"));
    ASSERT_FALSE(short_.empty());
    ASSERT_GT(long_.size(), short_.size());
  }

  std::string File(const std::string& name) const { return NameOfPath(Fixture(name)); }
  Bytes Played() const { return ReadBytes(sink_); }
  bool SinkHolds(const Bytes& samples) const {
    return WaitUntil([&] { return Played() == samples; });
  }
  // Whether the sink has begun to receive `samples`.
  bool SinkBegins(const Bytes& samples) const {
    return WaitUntil([&] {
      const Bytes played = Played();
      return !played.empty() && played.size() < samples.size() && std::equal(played.begin(), played.end(), samples.begin());
    });
  }
  // The sink's length once it has not grown for half a second: a sound of
  // two seconds still playing would grow it.
  std::size_t SettledLength() const {
    std::size_t length = Played().size();
    int unchanged = 0;
    WaitUntil([&] {
      const std::size_t now = Played().size();
      unchanged = now == length ? unchanged + 1 : 0;
      length = now;
      return unchanged >= 5;
    });
    return length;
  }
  static bool WaitUntil(const std::function<bool()>& condition) {
    return WaitWithPauses(condition, Milliseconds(10000), Milliseconds(100), SleepFor);
  }

  fs::path sink_;
  Bytes short_;
  Bytes long_;
  Win32SoundPlayer player_;
};

TEST_F(SoundPlayerTest, PlaysAWaveFileAsItIs) {
  player_.PlaySoundFile(File("tone.wav"), kSoundAsync);
  EXPECT_TRUE(SinkHolds(short_));
}

TEST_F(SoundPlayerTest, ANewRequestReplacesTheSoundStillPlaying) {
  player_.PlaySoundFile(File("long-tone.wav"), kSoundAsync);
  ASSERT_TRUE(SinkBegins(long_));
  player_.PlaySoundFile(File("tone.wav"), kSoundAsync);
  EXPECT_TRUE(SinkHolds(short_));
  EXPECT_EQ(SettledLength(), short_.size()) << "nothing of the first sound follows";
}

TEST_F(SoundPlayerTest, ANameThatCannotBePlayedStopsTheSoundAndPlaysNothing) {
  TempFolder folder("sound");
  fs::create_directories(folder.path() / "folder");
  std::ofstream(folder.path() / "notes.txt") << "no wave\n";
  for (const std::string& name : {NameOfPath(folder.path() / "missing.wav"), NameOfPath(folder.path() / "notes.txt"),
                                  NameOfPath(folder.path() / "folder"), std::string()}) {
    SCOPED_TRACE(name);
    player_.PlaySoundFile(File("long-tone.wav"), kSoundAsync);
    ASSERT_TRUE(SinkBegins(long_));
    player_.PlaySoundFile(name, kSoundAsync);
    EXPECT_LT(SettledLength(), long_.size()) << "the sound stopped";
    // The sink starts its file afresh when Wine opens the device again,
    // which may be after the first sound's last buffer: what it holds is
    // one piece of the first sound, from wherever that began.
    const Bytes played = Played();
    EXPECT_TRUE(std::search(long_.begin(), long_.end(), played.begin(), played.end()) != long_.end())
        << "and nothing else played";
  }
}

TEST_F(SoundPlayerTest, ResolvesNamesWrittenOnWindowsFromTheCurrentFolder) {
  TempFolder folder("sound");
  fs::create_directories(folder.path() / "Sounds");
  fs::copy_file(Fixture("tone.wav"), folder.path() / "Sounds" / "Tone.wav");
  fs::copy_file(Fixture("long-tone.wav"), folder.path() / "Sounds" / L"caf\u00e9.wav");
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  player_.PlaySoundFile("SOUNDS\\TONE.WAV", kSoundAsync);
  const bool relative = SinkHolds(short_);
  // A name stored in Windows-1252 finds the file its reading names.
  player_.PlaySoundFile("sounds\\caf\xe9.wav", kSoundAsync);
  const bool stored = SinkBegins(long_);
  player_.PlaySoundFile("", kSoundAsync);
  fs::current_path(previous);
  EXPECT_TRUE(relative);
  EXPECT_TRUE(stored);
}

}  // namespace
