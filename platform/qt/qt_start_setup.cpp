#include "platform/qt/qt_start_setup.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/qt/qt_platform_choice.h"
#include "platform/qt/qt_quiet_console.h"
#include "platform/qt/qt_runtime_folder.h"
#include "platform/start_environment.h"

namespace fs = std::filesystem;

namespace {

void Set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

// A writable cache folder of the user's; the folder is made by whoever writes there.
std::string CacheFolder() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache == '/') return cache;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return std::string(home) + "/.cache";
  return "/tmp";
}

void UseRuntime(const fs::path& runtime) {
  // Only the runtime's plugins, never the host's or the user's.
  for (const char* name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "GST_PLUGIN_PATH", "GST_PLUGIN_PATH_1_0",
                           "GST_PLUGIN_SCANNER", "GST_PLUGIN_SCANNER_1_0", "GST_PLUGIN_SYSTEM_PATH", "FONTCONFIG_PATH",
                           "FONTCONFIG_SYSROOT", "GIO_EXTRA_MODULES"}) {
    ::unsetenv(name);
  }
  QCoreApplication::setLibraryPaths({QString::fromStdString((runtime / "qt-plugins").string())});
  Set("GST_PLUGIN_SYSTEM_PATH_1_0", (runtime / "gstreamer").string());
  // One registry per runtime folder, apart from the host's: the host's
  // GStreamer would rescan on finding ours, and two bundles would do the same.
  const std::size_t key = std::hash<std::string>{}(runtime.string());
  char name[64];
  std::snprintf(name, sizeof name, "gstreamer-registry-%016zx.bin", key);
  const fs::path cache = fs::path(CacheFolder()) / "menurun";
  std::error_code ignored;  // without the folder GStreamer keeps its registry in memory only
  fs::create_directories(cache, ignored);
  Set("GST_REGISTRY_1_0", (cache / name).string());
  // The scanner GStreamer would fork is the host's, built for other libraries.
  Set("GST_REGISTRY_FORK", "no");
  Set("FONTCONFIG_FILE", (runtime / "fonts" / "fonts.conf").string());
  // glib's modules and charset converters of the host are built for its own C library.
  Set("GIO_MODULE_DIR", (runtime / "gio-modules").string());
}

// X11 unless an installed platform was asked for; without an X server
// the program ends with one line instead of Qt's abort.
void ChooseWindowingPlatform(std::vector<std::string>& arguments) {
  const char* requested = std::getenv("QT_QPA_PLATFORM");
  const std::optional<std::string> platform = RequestedPlatform(requested ? requested : "", PlatformPluginFolders());
  if (!platform) arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), {"-platform", "xcb"});
  if (platform && platform->substr(0, platform->find(':')) != "xcb") return;
  if (const std::optional<std::string> missing = MissingXServer()) {
    const std::string program = arguments.empty() ? std::string() : fs::path(arguments.front()).filename().string();
    std::fprintf(stderr, "%s: no X server: %s\n", program.c_str(), missing->c_str());
    std::exit(1);
  }
}

// The windows paint from memory surfaces and the video frames are converted
// on the processor, so Qt needs no OpenGL: without this, the X platform
// loads its GL integration and Qt's frame conversion would render through
// a (often software) GL context. A user's own choice stands.
void LeaveOutOpenGl() {
  if (std::getenv("QT_XCB_GL_INTEGRATION") == nullptr) Set("QT_XCB_GL_INTEGRATION", "none");
}

}  // namespace

QtStartSetup::QtStartSetup(int argc, char** argv) {
  CaptureStartEnvironment();
  QuietenConsole();
  ProvideRuntimeFolder();
  LeaveOutOpenGl();
  for (int index = 0; index < argc; ++index) arguments_.emplace_back(argv[index]);
  if (const std::optional<std::string>& startedAs = StartedAsFile()) {
    UseRuntime(fs::path(*startedAs).parent_path() / kRuntimeFolderName);
    if (!arguments_.empty()) arguments_.front() = *startedAs;
  }
  ChooseWindowingPlatform(arguments_);
  for (std::string& argument : arguments_) pointers_.push_back(argument.data());
  argc_ = static_cast<int>(arguments_.size());
  pointers_.push_back(nullptr);
}
