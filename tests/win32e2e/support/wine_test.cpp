#include "tests/win32e2e/support/wine_test.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

fs::path WindowsProgramFolder() {
  const char* folder = std::getenv("MENURUN_WINDOWS_BIN");
  return folder != nullptr ? fs::path(folder) : fs::path();
}

fs::path SourceFolder() {
  const char* folder = std::getenv("MENURUN_SOURCE_DIR");
  return fs::path(folder != nullptr ? folder : ".");
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

void WineTest::SetUp() {
  EndToEndTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  if (!ProgramOnPath("wine")) GTEST_SKIP() << "Wine is not installed (scripts/install-deps windows)";
  if (!fs::exists(WindowsProgramFolder() / "menurun.exe"))
    GTEST_SKIP() << "no Windows build in MENURUN_WINDOWS_BIN (make windows)";
  // The cached prefix is made once per machine; each test gets a copy, so
  // that a raised resolution or a program's registry writes stay its own.
  const std::optional<std::string> cached =
      RunTool({(SourceFolder() / "scripts" / "wine-prefix").string()}, LaunchOptions{}, Milliseconds(240000));
  ASSERT_TRUE(cached && !Trimmed(*cached).empty()) << "scripts/wine-prefix made no prefix";
  std::error_code error;
  fs::copy(Trimmed(*cached), prefix_.path() / "prefix", fs::copy_options::recursive | fs::copy_options::copy_symlinks,
           error);
  ASSERT_FALSE(error) << "copying the Wine prefix: " << error.message();
  ASSERT_EQ(RunWine({"wineserver", "-p"}), 0);
}

void WineTest::TearDown() {
  if (fs::exists(prefix_.path() / "prefix")) RunWine({"wineserver", "-k"});
  EndToEndTest::TearDown();
}

LaunchOptions WineTest::WineOptions() const {
  LaunchOptions options = OnDisplay(server ? server->display() : std::string(), project.folder().string());
  options.environment = {"WINEPREFIX=" + (prefix_.path() / "prefix").string(), "WINEDEBUG=-all"};
  if (soundHome_) options.environment.push_back("HOME=" + soundHome_->string());
  return options;
}

// Wine's background processes (its server, services, desktop) outlive the
// call that started them and keep its descriptors: every Wine call writes
// to a file, so that no pipe of the test's stays open behind it.
std::optional<int> WineTest::RunWine(const std::vector<std::string>& arguments, const std::string& outputFile) const {
  LaunchOptions options = WineOptions();
  options.outputFile = outputFile.empty() ? std::string("/dev/null") : outputFile;
  ChildProcess call(arguments, options);
  if (!call.started()) return std::nullopt;
  return call.WaitForExit(Milliseconds(60000));
}

bool WineTest::SetDotsPerInch(int dotsPerInch) {
  // The registry reaches the prefix when its server ends, and is read when
  // it starts again.
  return RunWine({"wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                  std::to_string(dotsPerInch), "/f"}) == 0 &&
         RunWine({"wineserver", "-k"}).has_value() && RunWine({"wineserver", "-p"}) == 0;
}

bool WineTest::RecordSoundInto(const fs::path& file) {
  soundHome_ = prefix_.path() / "home";
  std::error_code error;
  fs::create_directories(*soundHome_, error);
  std::ofstream(*soundHome_ / ".asoundrc") << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \""
                                           << file.string() << "\"\n  format \"raw\"\n}\n";
  // The driver is read when the server starts again.
  return !error &&
         RunWine({"wine", "reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v", "Audio", "/d", "alsa", "/f"}) == 0 &&
         RunWine({"wineserver", "-k"}).has_value() && RunWine({"wineserver", "-p"}) == 0;
}

bool WineTest::CopyWindowsProgram(const std::string& name) const {
  std::error_code error;
  fs::copy_file(WindowsProgramFolder() / name, project.folder() / name, fs::copy_options::overwrite_existing, error);
  return !error;
}

bool WineTest::CopyWindowsProbe(const std::string& name) const {
  std::error_code error;
  fs::copy_file(WindowsProgramFolder().parent_path() / "tests" / name, project.folder() / name,
                fs::copy_options::overwrite_existing, error);
  return !error;
}

ChildProcess WineTest::StartWindows(const std::string& program, const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv{"wine", project.Path(program)};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  LaunchOptions options = WineOptions();
  options.outputFile = (prefix_.path() / (program + ".out")).string();
  return ChildProcess(argv, options);
}

std::optional<ProgramRun> WineTest::RunWindows(const std::string& program,
                                               const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv{"wine", project.Path(program)};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const fs::path output = prefix_.path() / (program + ".run");
  const std::optional<int> status = RunWine(argv, output.string());
  if (!status) return std::nullopt;
  std::ifstream file(output, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return ProgramRun{*status, text.str()};
}

std::optional<std::string> WineTest::CursorName() const {
  Display* display = XOpenDisplay(server->display().c_str());
  if (display == nullptr) return std::nullopt;
  std::optional<std::string> name;
  if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
    if (image->name != nullptr && *image->name != '\0') name = image->name;
    XFree(image);
  }
  XCloseDisplay(display);
  return name;
}

// Wine draws the frame inside the window: equal edges left, right and at
// the bottom, the caption above.
std::optional<QPoint> WineTest::ClientOrigin(const WindowId& window, int clientWidth, int clientHeight) const {
  const std::optional<QRect> outer = desktop->WindowGeometry(window);
  if (!outer || outer->width() < clientWidth || outer->height() < clientHeight) return std::nullopt;
  const int edge = (outer->width() - clientWidth) / 2;
  return QPoint(outer->x() + edge, outer->y() + outer->height() - clientHeight - edge);
}

std::optional<QPoint> WineTest::ShownClientOrigin(const ChildProcess& program, int clientWidth,
                                                  int clientHeight) const {
  const std::optional<WindowId> window = desktop->FindWindowOf(program.pid(), Milliseconds(60000));
  if (!window) return std::nullopt;
  std::optional<QPoint> origin;
  if (!WaitUntil([&] { return (origin = ClientOrigin(*window, clientWidth, clientHeight)).has_value(); }))
    return std::nullopt;
  return origin;
}
