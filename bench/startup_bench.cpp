// Player start-up on full projects: 40 menus of 800 x 600 pictures (odd
// menus 8-bit, even menus 24-bit) and 40 menus of 1920 x 1080 at 24 bits,
// each with 2,000 hotspots and every section of the settings file filled.
// Timed from the start of OnInitDialog to the end of the first paint that
// shows the picture, against the floor of reading the files that paint
// needs (menu1.bmp and the settings file) and, for scale, all of the
// project's files. Every timing runs in a fresh process of this program,
// so that each picture's memory comes new from the system, with its page
// faults and zero-filling, as at a real start-up; the figure is that
// process's processor time for the part measured. The peak memory of a
// start-up, all background reads included, is measured the same way.
//
// An early hover: the wait from a pointer move onto hotspot 1 of menu 1 to
// the end of its lit paint, in wall time (the user's wait, a read on the
// background thread included), before menu1h.bmp has been read. Before the
// first paint the hover reads it itself (hover-before-reads); right after
// that paint it waits for the background read under way
// (hover-after-first-paint). The floor is the wall time of reading
// menu1h.bmp into fresh memory (menu1h-file); the lit paint itself is
// pointer_bench's.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_goals.h"
#include "bench/bench_project.h"
#include "bench/profile_lines.h"
#include "common/project_format.h"

namespace {

constexpr int kMenus = kMenuCount;
constexpr int kHotspots = kHotspotsPerMenu;
constexpr const char* kTimeFlag = "--time-start-up";       // <what> <folder>: processor ns
constexpr const char* kMemoryFlag = "--player-peak-memory";  // <folder>: rise in kilobytes

struct ProjectShape {
  const char* name;
  int width;
  int height;
  bool mixedDepths;  // odd menus 8-bit, even menus 24-bit; else all 24-bit
};
constexpr ProjectShape kMediumProject{"800x600", 800, 600, true};
constexpr ProjectShape kLargeProject{"1920x1080", 1920, 1080, false};

std::string MenuSections(int menu) {
  std::string rectangles = SectionLine(MenuSection(kRectanglesSection, menu));
  std::string executables = SectionLine(MenuSection(kExecutableSection, menu));
  std::string quits = SectionLine(MenuSection(kQuitAfterExecuteSection, menu));
  for (int position = 1; position <= kHotspots; ++position) {
    const int left = (position - 1) % 10 * 80 + 5;
    const int top = (position - 1) / 10 * 120 + 10;
    const std::string key = PositionKey(position);
    rectangles += KeyLine(key, std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(left + 70) +
                                   "," + std::to_string(top + 100));
    executables += KeyLine(key, position % 2 ? GoToMenuAction(position % kMenus + 1)
                                             : "programs\\tool" + key + ".exe /open doc" + key + ".txt");
    quits += KeyLine(key, StoredFlag(position % 5 == 0));
  }
  return rectangles + executables + quits + SectionLine(MenuSection(kAviFileNameSection, menu)) +
         KeyLine(kValueKey, "clips\\menu" + std::to_string(menu) + ".avi");
}

std::string SettingsText() {
  std::string text = SectionLine(kGeneralSection) + KeyLine(kTitleKey, "Start-up benchmark");
  for (const auto& [section, value] : {std::pair{kPassOverSoundSection, "pass.wav"},
                                       {kSelectSoundSection, "select.wav"},
                                       {kMenuChangeSoundSection, "change.wav"},
                                       {kAviPlayBarOnSection, kTrueWord},
                                       {kAviAlignmentSection, StoredWord(kVideoAlignmentWords, AlignRight)},
                                       {kAviSelectStyleSection, StoredWord(kVideoStopStyleWords, ContinueVideo)}})
    text += SectionLine(section) + KeyLine(kValueKey, value);
  text += SectionLine(kDebugSection) + KeyLine(kLoggingKey, kFalseWord);
  for (int menu = 1; menu <= kMenus; ++menu) text += MenuSections(menu);
  return text;
}

// Writes the project; returns the paths of all its files, pictures first.
std::vector<std::string> WriteProject(const std::string& folder, const ProjectShape& shape,
                                      std::uintmax_t& pictureBytes) {
  std::vector<std::string> files;
  pictureBytes = 0;
  for (int menu = 1; menu <= kMenus; ++menu) {
    const int bitCount = shape.mixedDepths && menu % 2 ? 8 : 24;
    for (const bool highlighted : {false, true}) {
      const std::string path = folder + "/" + MenuPictureName(menu, highlighted);
      const std::vector<std::uint8_t> bytes = MenuPicture(shape.width, shape.height, bitCount, highlighted);
      if (!WriteFileBytes(path, bytes)) return {};
      pictureBytes += bytes.size();
      files.push_back(path);
    }
  }
  const std::string text = SettingsText();
  const std::string settings = folder + "/" + kSettingsFileName;
  if (!WriteFileBytes(settings, std::vector<std::uint8_t>(text.begin(), text.end()))) return {};
  files.push_back(settings);
  return files;
}

// Start-up to the first paint of the picture: OnInitDialog paints before
// the window has its size, so the paint that shows menu 1 is the
// background erase that follows.
void StartPlayer(PlayerRun& run) {
  run.player.OnInitDialog();
  run.player.OnEraseBkgnd();
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Reads each file whole into memory of its own, not filled before the read.
bool ReadFiles(const std::vector<std::string>& files) {
  std::vector<std::unique_ptr<char[]>> contents;
  for (const std::string& path : files) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fseek(file, 0, SEEK_END);
    const std::size_t length = static_cast<std::size_t>(std::ftell(file));
    std::fseek(file, 0, SEEK_SET);
    contents.emplace_back(new char[length]);
    const std::size_t read = std::fread(contents.back().get(), 1, length, file);
    std::fclose(file);
    if (read != length) return false;
  }
  benchmark::DoNotOptimize(contents.data());
  return true;
}

std::vector<std::string> MenuOneFiles(const std::string& folder) {
  return {folder + "/menu1.bmp", folder + "/menurun.ini"};
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Inside hotspot 1 of every menu (MenuSections).
constexpr Point kHoverPoint{10, 20};

// The fresh process of an early hover: its wait in nanoseconds; status 1
// when it lit nothing.
int TimeHover(const std::string& what, const std::string& folder) {
  PlayerRun run(folder);
  run.player.OnInitDialog();
  run.player.OnActivate(kActivationActive);
  if (what == "hover-after-first-paint") run.player.OnEraseBkgnd();
  const double start = WallSeconds();
  run.player.OnMouseMove(kHoverPoint);
  const double end = WallSeconds();
  if (run.player.litPosition != 1 || !run.player.images.image(kMenus)) return 1;
  std::printf("%.0f\n", (end - start) * 1e9);
  return 0;
}

std::vector<std::string> AllFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (int menu = 1; menu <= kMenus; ++menu)
    for (const char* suffix : {"", "h"}) files.push_back(folder + "/menu" + std::to_string(menu) + suffix + ".bmp");
  files.push_back(folder + "/menurun.ini");
  return files;
}

// The fresh process: times one start-up or one floor and prints its
// processor nanoseconds; status 1 when it could not.
int TimeOnce(const std::string& what, const std::string& folder) {
  if (what == "player") {
    PlayerRun run(folder);
    const double start = ProcessSeconds();
    StartPlayer(run);
    const double end = ProcessSeconds();
    if (!run.player.images.image(0) || !run.player.images.image(kMenus)) return 1;
    std::printf("%.0f\n", (end - start) * 1e9);
    return 0;
  }
  if (what.starts_with("hover-")) return TimeHover(what, folder);
  if (what == "menu1h-file") {
    const double start = WallSeconds();
    if (!ReadFiles({folder + "/menu1h.bmp"})) return 1;
    std::printf("%.0f\n", (WallSeconds() - start) * 1e9);
    return 0;
  }
  const std::vector<std::string> files = what == "menu-one-files" ? MenuOneFiles(folder) : AllFiles(folder);
  const double start = ProcessSeconds();
  if (!ReadFiles(files)) return 1;
  std::printf("%.0f\n", (ProcessSeconds() - start) * 1e9);
  return 0;
}

long MaxResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The fresh process of the memory figure: how far the peak resident size
// rose while the player started on folder and read every picture in the
// background, in kilobytes.
int ReportPlayerPeakMemory(const std::string& folder) {
  const long before = MaxResidentKilobytes();
  PlayerRun run(folder);
  StartPlayer(run);
  run.player.pictureReads.waitForBackgroundReads();
  for (int slot = 0; slot < 2 * kMenus; ++slot)
    if (!run.player.images.image(slot)) return 1;
  std::printf("%ld\n", MaxResidentKilobytes() - before);
  return 0;
}

// Runs this program again in one of its modes; the number it printed, or
// -1. The folder comes from mkdtemp and holds no quote.
double RunSelf(const std::string& arguments) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1;
  self[length] = '\0';
  std::FILE* child = popen(("'" + std::string(self) + "' " + arguments).c_str(), "r");
  if (!child) return -1;
  double value = -1;
  if (std::fscanf(child, "%lf", &value) != 1) value = -1;
  return pclose(child) == 0 ? value : -1;
}

void TimedInFreshProcesses(benchmark::State& state, const std::string& what, const std::string& folder) {
  const std::string arguments = std::string(kTimeFlag) + " " + what + " '" + folder + "'";
  for (auto _ : state) {
    const double nanoseconds = RunSelf(arguments);
    if (nanoseconds < 0) {
      state.SkipWithError("the measuring process failed");
      break;
    }
    state.SetIterationTime(nanoseconds * 1e-9);
  }
}

void PrintMemoryGoal(const ProjectShape& shape, long kilobytes, std::uintmax_t pictureBytes) {
  const double megabyte = 1024.0 * 1024.0;
  const double limit = static_cast<double>(pictureBytes) / megabyte + 60.0;
  char result[64];
  char goal[96];
  std::snprintf(result, sizeof result, "%.1f MB", static_cast<double>(kilobytes) / 1024.0);
  std::snprintf(goal, sizeof goal, "within %.1f MB of pictures + 60 MB = %.1f MB",
                static_cast<double>(pictureBytes) / megabyte, limit);
  PrintGoalLine(std::string("player peak memory, 40 menus of ") + shape.name + ", all pictures read",
                kilobytes < 0 ? "not measured" : result, goal,
                kilobytes >= 0 && static_cast<double>(kilobytes) / 1024.0 <= limit);
}

struct WrittenProject {
  const ProjectShape* shape;
  std::unique_ptr<TemporaryFolder> folder;
  std::uintmax_t pictureBytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kTimeFlag) == 0) return TimeOnce(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], kMemoryFlag) == 0) return ReportPlayerPeakMemory(argv[2]);

  std::vector<WrittenProject> projects;
  std::vector<BenchGoal> goals;
  for (const ProjectShape* shape : {&kMediumProject, &kLargeProject}) {
    WrittenProject& project = projects.emplace_back(WrittenProject{shape, std::make_unique<TemporaryFolder>()});
    const std::string& folder = project.folder->path();
    if (folder.empty() || WriteProject(folder, *shape, project.pictureBytes).empty()) {
      std::fprintf(stderr, "startup_bench: cannot write the project into a temporary folder\n");
      return 1;
    }
    const std::string suffix = std::string("/") + shape->name;
    for (const char* what :
         {"player", "menu-one-files", "all-files", "hover-before-reads", "hover-after-first-paint", "menu1h-file"})
      benchmark::RegisterBenchmark((std::string(what) + suffix).c_str(), TimedInFreshProcesses, what, folder)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    goals.push_back({std::string("start-up to first paint vs reading menu 1's files, 40 menus of ") + shape->name,
                     "player" + suffix + "/manual_time", "menu-one-files" + suffix + "/manual_time", 1.5});
    goals.push_back({std::string("start-up to first paint vs reading all files, 40 menus of ") + shape->name,
                     "player" + suffix + "/manual_time", "all-files" + suffix + "/manual_time", 1.5});
    for (const char* what : {"hover-before-reads", "hover-after-first-paint"})
      goals.push_back({std::string(what) + " vs reading menu1h.bmp, 40 menus of " + shape->name,
                       what + suffix + "/manual_time", "menu1h-file" + suffix + "/manual_time", 1.5});
  }
  const int status = RunBenchmarksWithGoals(argc, argv, goals);
  for (const WrittenProject& project : projects)
    PrintMemoryGoal(*project.shape,
                    static_cast<long>(RunSelf(std::string(kMemoryFlag) + " '" + project.folder->path() + "'")),
                    project.pictureBytes);
  return status;
}
