#include "platform/qt/qt_start_setup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/qt/qt_platform_choice.h"
#include "platform/qt/qt_quiet_console.h"
#include "base/utf8_text.h"
#include "platform/qt/qt_cache_folder.h"
#include "platform/qt/qt_runtime_folder.h"
#include "platform/start_environment.h"

namespace fs = std::filesystem;

namespace {

void Set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

// The runtime folder under a name of ASCII only, for the libraries that
// take paths as lists or text: GStreamer splits its plugin path at colons,
// and a folder name of bytes that are not UTF-8 (a stick written on
// another system) may not survive as text. The folder is held open for the
// program's life and named through the process's descriptor table; without
// /proc its own path serves.
std::string RuntimeAlias(const fs::path& runtime) {
  const int folder = ::open(runtime.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return runtime.string();
  const std::string alias = "/proc/self/fd/" + std::to_string(folder);
  struct stat status {};
  if (::stat(alias.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    ::close(folder);
    return runtime.string();
  }
  return alias;
}

// A path where nothing can be made: a cache kept there stays in memory.
constexpr const char* kNoFolder = "/dev/null";

// Where GStreamer keeps the runtime's registry: "menurun" in the cache
// folder. Where the runtime folder stands in for the user's cache, the
// fonts' cache (named from XDG_CACHE_HOME by fonts.conf) goes there too.
std::string RegistryFolder() {
  const std::optional<CacheFolder> cache = ProvideCacheFolder();
  if (!cache) {
    Set("XDG_CACHE_HOME", kNoFolder);
    return kNoFolder;
  }
  if (!cache->users) Set("XDG_CACHE_HOME", cache->path);
  const fs::path own = fs::path(cache->path) / "menurun";
  std::error_code error;
  fs::create_directory(own, error);
  return fs::is_directory(own, error) ? own.string() : std::string(kNoFolder);
}

// The folder of the runtime's Qt plugins as Qt can name it. Qt takes the
// path as UTF-8 text and follows every link to a plugin's own name, so in
// a folder whose name is other bytes no plugin would be found: there the
// plugins (some 400 KB) are copied into the private runtime folder, under
// a name of ASCII.
std::string QtPluginFolder(const fs::path& runtimeFolder) {
  const fs::path plugins = runtimeFolder / "qt-plugins";
  const char* privateFolder = std::getenv("XDG_RUNTIME_DIR");
  if (IsValidUtf8(plugins.string()) || privateFolder == nullptr || *privateFolder != '/') return plugins.string();
  char name[64];
  std::snprintf(name, sizeof name, "menurun-qt-plugins-%016zx", std::hash<std::string>{}(plugins.string()));
  const fs::path copy = fs::path(privateFolder) / name;
  std::error_code error;
  fs::copy(plugins, copy, fs::copy_options::recursive | fs::copy_options::update_existing, error);
  return error ? plugins.string() : copy.string();
}

void UseRuntime(const fs::path& runtimeFolder) {
  // Only the runtime's plugins, never the host's or the user's.
  for (const char* name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "GST_PLUGIN_PATH", "GST_PLUGIN_PATH_1_0",
                           "GST_PLUGIN_SCANNER", "GST_PLUGIN_SCANNER_1_0", "GST_PLUGIN_SYSTEM_PATH", "FONTCONFIG_PATH",
                           "FONTCONFIG_SYSROOT", "GIO_EXTRA_MODULES"}) {
    ::unsetenv(name);
  }
  const fs::path runtime = RuntimeAlias(runtimeFolder);
  QCoreApplication::setLibraryPaths({QString::fromStdString(QtPluginFolder(runtimeFolder))});
  Set("GST_PLUGIN_SYSTEM_PATH_1_0", (runtime / "gstreamer").string());
  // One registry per runtime folder, apart from the host's: the host's
  // GStreamer would rescan on finding ours, and two bundles would do the same.
  const std::size_t key = std::hash<std::string>{}(runtimeFolder.string());
  char name[64];
  std::snprintf(name, sizeof name, "gstreamer-registry-%016zx.bin", key);
  Set("GST_REGISTRY_1_0", RegistryFolder() + "/" + name);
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
