// The choices made before Qt starts: the windowing platform, which messages
// are the libraries' chatter, and the runtime folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/qt/qt_cache_folder.h"
#include "platform/qt/qt_platform_choice.h"
#include "platform/qt/qt_quiet_console.h"
#include "platform/qt/qt_runtime_folder.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Keeps a variable of the test program as it was.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) value_ = value;
  }
  ~SavedVariable() {
    if (value_)
      ::setenv(name_, value_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

TEST(PlatformChoiceTest, HonoursOnlyAnInstalledPlatformAndOtherwiseRunsOnX) {
  TempFolder plugins("platforms");
  for (const char* file : {"libqxcb.so", "libqoffscreen.so", "libqwayland-egl.so", "libqvnc.so.txt"}) {
    std::ofstream(plugins / file) << "";
  }
  const std::vector<std::string> folders = {"/nonexistent", plugins.path().string()};
  struct Case {
    const char* requested;
    std::optional<std::string> honoured;
  };
  for (const Case& c : {Case{"", std::nullopt},
                        Case{"offscreen", "offscreen"},
                        Case{"wayland", "wayland"},  // found as libqwayland-egl.so
                        Case{"wayland-egl", "wayland-egl"},
                        Case{"xcb:nograb", "xcb:nograb"},
                        Case{"eglfs;offscreen", "offscreen"},  // the first one installed
                        Case{"eglfs", std::nullopt},
                        Case{"vnc", std::nullopt},  // no plugin, only a file of a similar name
                        Case{"way", std::nullopt},  // a prefix of a plugin's name is none
                        Case{";;", std::nullopt}}) {
    EXPECT_EQ(RequestedPlatform(c.requested, folders), c.honoured) << c.requested;
  }
}

TEST(PlatformChoiceTest, NamesAMissingXServer) {
  SavedVariable saved("DISPLAY");
  ::unsetenv("DISPLAY");
  EXPECT_EQ(MissingXServer(), "DISPLAY is not set");
  ::setenv("DISPLAY", "", 1);
  EXPECT_EQ(MissingXServer(), "DISPLAY is not set");
  ::setenv("DISPLAY", "/nonexistent/socket:0", 1);
  EXPECT_EQ(MissingXServer(), "cannot open the X display \"/nonexistent/socket:0\"");
}

TEST(QuietConsoleTest, LeavesOutOnlyTheLibrariesChatter) {
  struct Case {
    const char* category;
    const char* message;
    bool chatter;
  };
  for (const Case& c : {Case{"qt.multimedia.pulseaudio.output", "stream error", true},
                        Case{"qt.multimedia.soundeffect", "Error decoding source", true},
                        Case{"default", "PulseAudioService: pa_context_connect() failed", true},
                        Case{"default", "No audio device detected", true},
                        // The programs' own faults, and everything else of Qt's.
                        Case{"default", "paint: out of memory", false},
                        Case{"default", "said: PulseAudioService: x", false},
                        Case{"qt.qpa.xcb", "PulseAudioService: x", false},
                        Case{"qt.widgets", "No audio device detected", false}}) {
    EXPECT_EQ(IsLibraryChatter(c.category, QString::fromUtf8(c.message)), c.chatter) << c.category << " " << c.message;
  }
}

TEST(RuntimeFolderTest, MakesAPrivateFolderOnlyWhenTheSessionHasNone) {
  SavedVariable runtime("XDG_RUNTIME_DIR");
  SavedVariable temporary("TMPDIR");
  TempFolder base("runtime");
  ::setenv("TMPDIR", base.path().c_str(), 1);
  const fs::path expected = base / ("menurun-runtime-" + std::to_string(::getuid()));

  ::setenv("XDG_RUNTIME_DIR", "/run/user/elsewhere", 1);
  EXPECT_EQ(ProvideRuntimeFolder(), std::nullopt);
  EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/elsewhere");

  for (int run = 0; run < 2; ++run) {  // made, then found again
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(ProvideRuntimeFolder(), expected.string()) << run;
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), expected.string()) << run;
    EXPECT_EQ(fs::status(expected).permissions(), fs::perms::owner_all) << run;
  }

  // A name taken by a folder others may enter, or by a link, is not used.
  for (const bool link : {false, true}) {
    fs::remove_all(expected);
    if (link) {
      fs::create_directory(base / "target");
      fs::permissions(base / "target", fs::perms::owner_all);
      fs::create_directory_symlink(base / "target", expected);
    } else {
      fs::create_directory(expected);
      fs::permissions(expected, fs::perms::all);
    }
    ::setenv("XDG_RUNTIME_DIR", "", 1);
    const std::optional<std::string> folder = ProvideRuntimeFolder();
    ASSERT_TRUE(folder) << link;
    EXPECT_NE(*folder, expected.string()) << link;
    EXPECT_EQ(fs::path(*folder).parent_path(), base.path()) << link;
    EXPECT_EQ(fs::symlink_status(*folder).permissions(), fs::perms::owner_all) << link;
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), *folder) << link;
    fs::remove_all(*folder);
  }
}

// The caches go to the user's cache folder, which is made where only it is
// missing; a home or a cache folder whose parent is missing is never made,
// and the runtime folder stands in.
TEST(CacheFolderTest, IsTheUsersOrElseTheRuntimeFolderAndNothingAboveTheUsersIsMade) {
  SavedVariable home("HOME");
  SavedVariable cache("XDG_CACHE_HOME");
  SavedVariable runtime("XDG_RUNTIME_DIR");
  TempFolder base("cache");
  fs::create_directories(base / "home" / "user");
  fs::create_directories(base / "run");
  ::setenv("XDG_RUNTIME_DIR", (base / "run").c_str(), 1);
  struct Case {
    const char* what;
    std::optional<std::string> home;
    std::optional<std::string> cache;
    std::optional<CacheFolder> expected;
  };
  const std::string user = (base / "home" / "user").string();
  const Case cases[] = {
      {"a home without a cache folder", user, std::nullopt, CacheFolder{user + "/.cache", true}},
      {"the cache folder named", std::nullopt, user + "/cache", CacheFolder{user + "/cache", true}},
      {"no home", (base / "nonexistent" / "home").string(), std::nullopt, CacheFolder{(base / "run").string(), false}},
      {"a cache folder whose parent is missing", user, (base / "nonexistent" / "cache").string(),
       CacheFolder{(base / "run").string(), false}},
      {"no home named", std::nullopt, std::nullopt, CacheFolder{(base / "run").string(), false}},
      {"a relative cache folder", std::string("relative/home"), std::string("relative"),
       CacheFolder{(base / "run").string(), false}},
  };
  for (const Case& c : cases) {
    c.home ? ::setenv("HOME", c.home->c_str(), 1) : ::unsetenv("HOME");
    c.cache ? ::setenv("XDG_CACHE_HOME", c.cache->c_str(), 1) : ::unsetenv("XDG_CACHE_HOME");
    const std::optional<CacheFolder> folder = ProvideCacheFolder();
    ASSERT_EQ(folder.has_value(), c.expected.has_value()) << c.what;
    EXPECT_EQ(folder->path, c.expected->path) << c.what;
    EXPECT_EQ(folder->users, c.expected->users) << c.what;
    EXPECT_TRUE(fs::is_directory(folder->path)) << c.what;
  }
  EXPECT_FALSE(fs::exists(base / "nonexistent"));
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_EQ(fs::status(user + "/.cache").permissions(), fs::perms::owner_all);

  ::setenv("XDG_RUNTIME_DIR", (base / "nonexistent" / "run").c_str(), 1);
  ::setenv("HOME", (base / "nonexistent" / "home").c_str(), 1);
  EXPECT_EQ(ProvideCacheFolder().has_value(), false) << "neither folder can be used";
}

}  // namespace
