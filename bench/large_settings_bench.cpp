// A settings file near the 16 MB the programs read: the player's start-up
// and the editor's storing of one hotspot (three keys) must cost in
// proportion to the file. Each runs on a file of 1.5 MB and one of 15 MB;
// the larger may cost at most 13 times the smaller (ten times the bytes,
// with room for the caches). A store is also held against the floor of
// rewriting the file three times (temporary file, flush, rename), which is
// what any whole-file rewrite costs. The player's peak memory on the large
// file is measured in a separate run of this program.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_goals.h"
#include "bench/bench_project.h"
#include "bench/bench_settings.h"
#include "common/atomic_file.h"
#include "common/project_format.h"
#include "common/project_settings.h"

namespace {

constexpr const char* kMemoryFlag = "--player-peak-memory";
constexpr std::size_t kSmallFile = 1536 * 1024;
constexpr std::size_t kLargeFile = 15 * 1024 * 1024;

// A project folder with 40 small menus (so that the player reads the
// hotspots of all of them) and a settings file of about `size` bytes.
struct LargeProject {
  explicit LargeProject(std::size_t size) {
    if (folder.path().empty()) return;
    for (int menu = 1; menu <= bench_settings::kMenus; ++menu) {
      for (bool highlighted : {false, true}) {
        const std::vector<std::uint8_t> picture = MenuPicture(32, 24, 8, highlighted);
        std::ofstream(folder.path() + "/" + MenuPictureName(menu, highlighted), std::ios::binary)
            .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
      }
    }
    bytes = bench_settings::LargeSettingsFile(size);
    settingsPath = folder.path() + "/" + kSettingsFileName;
    std::ofstream(settingsPath, std::ios::binary) << bytes;
  }
  TemporaryFolder folder;
  std::string bytes;
  std::string settingsPath;
};

const LargeProject& Project(std::size_t size) {
  static const LargeProject small(kSmallFile);
  static const LargeProject large(kLargeFile);
  return size == kSmallFile ? small : large;
}

void StartPlayer(PlayerRun& run) {
  run.player.OnInitDialog();
  run.player.OnEraseBkgnd();
}

void BM_PlayerStartup(benchmark::State& state) {
  const LargeProject& project = Project(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    PlayerRun run(project.folder.path());
    StartPlayer(run);
    if (run.player.project.windowTitle != "Benchmark project") {
      state.SkipWithError("the player did not read the settings");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(project.bytes.size());
}
BENCHMARK(BM_PlayerStartup)->Arg(kSmallFile)->Arg(kLargeFile)->Unit(benchmark::kMillisecond);

// The editor keeps one ProjectSettings for its whole run and stores each
// hotspot under the next position of the open menu: three new keys in
// three sections near the start of the file.
void BM_StoreHotspot(benchmark::State& state) {
  const LargeProject& project = Project(static_cast<std::size_t>(state.range(0)));
  std::ofstream(project.settingsPath, std::ios::binary) << project.bytes;
  ProjectSettings settings(project.settingsPath);
  (void)settings.ReadSetting(kGeneralSection, kTitleKey);
  int position = 100;
  for (auto _ : state) {
    const std::string key = std::to_string(++position);
    const bool stored = settings.WriteSetting(MenuSection(kRectanglesSection, 1), key, "10,20,110,70") &&
                        settings.WriteSetting(MenuSection(kExecutableSection, 1), key, GoToMenuAction(3)) &&
                        settings.WriteSetting(MenuSection(kQuitAfterExecuteSection, 1), key, kFalseWord);
    if (!stored) {
      state.SkipWithError("a write failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(project.bytes.size());
}
BENCHMARK(BM_StoreHotspot)->Arg(kSmallFile)->Arg(kLargeFile)->Unit(benchmark::kMillisecond);

// Three crash-safe replacements of the file with its own bytes.
void BM_RewriteFileThreeTimesFloor(benchmark::State& state) {
  const LargeProject& project = Project(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (int write = 0; write < 3; ++write) {
      const FolderWriteLock lock(project.settingsPath);
      if (!ReplaceFileAtomically(lock, project.settingsPath, project.bytes)) {
        state.SkipWithError("a write failed");
        return;
      }
    }
  }
}
BENCHMARK(BM_RewriteFileThreeTimesFloor)->Arg(kSmallFile)->Arg(kLargeFile)->Unit(benchmark::kMillisecond);

long MaxResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The separate run: how far the peak resident size rose while the player
// started on the large project, in kilobytes.
int ReportPlayerPeakMemory() {
  const LargeProject& project = Project(kLargeFile);
  const long before = MaxResidentKilobytes();
  {
    PlayerRun run(project.folder.path());
    StartPlayer(run);
    std::printf("%ld\n", MaxResidentKilobytes() - before);
  }
  return 0;
}

long MeasurePlayerPeakMemory() {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1;
  self[length] = '\0';
  const std::string command = "'" + std::string(self) + "' " + kMemoryFlag;
  std::FILE* child = popen(command.c_str(), "r");
  if (!child) return -1;
  long kilobytes = -1;
  if (std::fscanf(child, "%ld", &kilobytes) != 1) kilobytes = -1;
  return pclose(child) == 0 ? kilobytes : -1;
}

// The file's bytes are held once while parsed; the parse's tables may add
// up to twice as much again.
void PrintMemoryGoal(long kilobytes) {
  const double megabyte = 1024.0 * 1024.0;
  const double fileMegabytes = static_cast<double>(kLargeFile) / megabyte;
  const double limit = 3 * fileMegabytes + 20.0;
  char result[64];
  char goal[96];
  std::snprintf(result, sizeof result, "%.1f MB", static_cast<double>(kilobytes) / 1024.0);
  std::snprintf(goal, sizeof goal, "within 3 x %.0f MB of settings + 20 MB = %.0f MB", fileMegabytes, limit);
  PrintGoalLine("player peak memory on a 15 MB settings file", kilobytes < 0 ? "not measured" : result, goal,
                kilobytes >= 0 && static_cast<double>(kilobytes) / 1024.0 <= limit);
}

std::string Named(const char* benchmark, std::size_t size) { return std::string(benchmark) + "/" + std::to_string(size); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kMemoryFlag) == 0) return ReportPlayerPeakMemory();
  if (Project(kSmallFile).settingsPath.empty() || Project(kLargeFile).settingsPath.empty()) {
    std::fprintf(stderr, "large_settings_bench: cannot write the projects into a temporary folder\n");
    return 1;
  }
  const int status = RunBenchmarksWithGoals(
      argc, argv,
      {{"player start-up, 15 MB vs 1.5 MB settings", Named("BM_PlayerStartup", kLargeFile),
        Named("BM_PlayerStartup", kSmallFile), 13.0},
       {"storing a hotspot, 15 MB vs 1.5 MB settings", Named("BM_StoreHotspot", kLargeFile),
        Named("BM_StoreHotspot", kSmallFile), 13.0},
       {"storing a hotspot in 15 MB vs rewriting the file three times", Named("BM_StoreHotspot", kLargeFile),
        Named("BM_RewriteFileThreeTimesFloor", kLargeFile), 1.5}});
  PrintMemoryGoal(MeasurePlayerPeakMemory());
  return status;
}
