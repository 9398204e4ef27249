// Player start-up on a full project: 40 menus of 800 x 600 pictures (odd
// menus 8-bit, even menus 24-bit), 2,000 hotspots and every section of the
// settings file filled. Timed from the start of OnInitDialog to the end of
// the first paint that shows the picture, against the floor of reading the
// same files' bytes with plain reads. The player's peak memory is measured
// in a separate run of this program, so that nothing the generator or the
// floor allocated counts.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_goals.h"
#include "bench/bench_project.h"

namespace {

constexpr int kMenus = 40;
constexpr int kHotspots = 50;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr const char* kMemoryFlag = "--player-peak-memory";

std::string MenuSections(int menu) {
  const std::string number = std::to_string(menu);
  std::string rectangles = "[Rectangles" + number + "]\r\n";
  std::string executables = "[Executable" + number + "]\r\n";
  std::string quits = "[QuitAfterExecute" + number + "]\r\n";
  for (int position = 1; position <= kHotspots; ++position) {
    const int left = (position - 1) % 10 * 80 + 5;
    const int top = (position - 1) / 10 * 120 + 10;
    const std::string key = std::to_string(position);
    rectangles += key + "=" + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(left + 70) + "," +
                  std::to_string(top + 100) + "\r\n";
    executables += key + "=" + (position % 2 ? "_menu" + std::to_string(position % kMenus + 1)
                                             : "programs\\tool" + key + ".exe /open doc" + key + ".txt") +
                   "\r\n";
    quits += key + (position % 5 ? "=FALSE\r\n" : "=TRUE\r\n");
  }
  return rectangles + executables + quits + "[AviFileName" + number + "]\r\n1=clips\\menu" + number + ".avi\r\n";
}

std::string SettingsText() {
  std::string text =
      "[General]\r\nTitle=Start-up benchmark\r\n[PassOverSound]\r\n1=pass.wav\r\n[SelectSound]\r\n1=select.wav\r\n"
      "[MenuChangeSound]\r\n1=change.wav\r\n[AviPlayBarOn]\r\n1=TRUE\r\n[AviAlignment]\r\n1=Right\r\n"
      "[AviSelectStyle]\r\n1=Continue\r\n[Debug]\r\nLogging=FALSE\r\n";
  for (int menu = 1; menu <= kMenus; ++menu) text += MenuSections(menu);
  return text;
}

// Writes the project; returns the paths of all its files, pictures first.
std::vector<std::string> WriteProject(const std::string& folder, std::uintmax_t& pictureBytes) {
  std::vector<std::string> files;
  pictureBytes = 0;
  for (int menu = 1; menu <= kMenus; ++menu) {
    const int bitCount = menu % 2 ? 8 : 24;
    for (const bool highlighted : {false, true}) {
      const std::string path = folder + "/menu" + std::to_string(menu) + (highlighted ? "h" : "") + ".bmp";
      const std::vector<std::uint8_t> bytes = MenuPicture(kWidth, kHeight, bitCount, highlighted);
      if (!WriteFileBytes(path, bytes)) return {};
      pictureBytes += bytes.size();
      files.push_back(path);
    }
  }
  const std::string text = SettingsText();
  const std::string settings = folder + "/menurun.ini";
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

void PlayerStartup(benchmark::State& state, const std::string& folder) {
  for (auto _ : state) {
    PlayerRun run(folder);
    StartPlayer(run);
    benchmark::DoNotOptimize(run.player.images.imageWidth());
    if (run.player.images.image(kMenus - 1) == nullptr || run.player.images.image(2 * kMenus - 1) == nullptr) {
      state.SkipWithError("the player did not load all 80 pictures");
      break;
    }
  }
}

void ReadFilesFloor(benchmark::State& state, const std::vector<std::string>& files) {
  for (auto _ : state) {
    std::vector<std::vector<char>> contents;
    contents.reserve(files.size());
    for (const std::string& path : files) {
      std::FILE* file = std::fopen(path.c_str(), "rb");
      if (!file) {
        state.SkipWithError("cannot read the project");
        return;
      }
      std::fseek(file, 0, SEEK_END);
      std::vector<char>& bytes = contents.emplace_back(static_cast<std::size_t>(std::ftell(file)));
      std::fseek(file, 0, SEEK_SET);
      const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
      benchmark::DoNotOptimize(read);
    }
    benchmark::DoNotOptimize(contents.data());
  }
}

long MaxResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The separate run: prints how far the peak resident size rose while the
// player started on folder, in kilobytes.
int ReportPlayerPeakMemory(const std::string& folder) {
  const long before = MaxResidentKilobytes();
  {
    PlayerRun run(folder);
    StartPlayer(run);
    std::printf("%ld\n", MaxResidentKilobytes() - before);
  }
  return 0;
}

// Runs this program again in its memory mode; the rise in kilobytes, or -1.
long MeasurePlayerPeakMemory(const std::string& folder) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1;
  self[length] = '\0';
  const std::string command = "'" + std::string(self) + "' " + kMemoryFlag + " '" + folder + "'";
  std::FILE* child = popen(command.c_str(), "r");
  if (!child) return -1;
  long kilobytes = -1;
  if (std::fscanf(child, "%ld", &kilobytes) != 1) kilobytes = -1;
  return pclose(child) == 0 ? kilobytes : -1;
}

void PrintMemoryGoal(long kilobytes, std::uintmax_t pictureBytes) {
  const double megabyte = 1024.0 * 1024.0;
  const double limit = static_cast<double>(pictureBytes) / megabyte + 60.0;
  char result[64];
  char goal[96];
  std::snprintf(result, sizeof result, "%.1f MB", static_cast<double>(kilobytes) / 1024.0);
  std::snprintf(goal, sizeof goal, "within %.1f MB of pictures + 60 MB = %.1f MB",
                static_cast<double>(pictureBytes) / megabyte, limit);
  PrintGoalLine("player peak memory on start-up", kilobytes < 0 ? "not measured" : result, goal,
                kilobytes >= 0 && static_cast<double>(kilobytes) / 1024.0 <= limit);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kMemoryFlag) == 0) return ReportPlayerPeakMemory(argv[2]);

  TemporaryFolder folder;
  std::uintmax_t pictureBytes = 0;
  const std::vector<std::string> files = folder.path().empty() ? std::vector<std::string>{}
                                                               : WriteProject(folder.path(), pictureBytes);
  if (files.empty()) {
    std::fprintf(stderr, "startup_bench: cannot write the project into a temporary folder\n");
    return 1;
  }
  benchmark::RegisterBenchmark("PlayerStartup", PlayerStartup, folder.path())->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ReadFilesFloor", ReadFilesFloor, files)->Unit(benchmark::kMillisecond);
  const int status = RunBenchmarksWithGoals(
      argc, argv, {{"start-up to first paint vs reading the files", "PlayerStartup", "ReadFilesFloor", 1.5}});
  PrintMemoryGoal(MeasurePlayerPeakMemory(folder.path()), pictureBytes);
  return status;
}
