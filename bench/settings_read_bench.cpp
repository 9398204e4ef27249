// The player's start-up reads through ProjectSettings against one parse of
// the same settings file (the floor): with the cache, reading all 6,000-odd
// keys of a full 40-menu project should cost at most twice the parse.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_goals.h"
#include "common/profile_document.h"
#include "common/project_settings.h"

namespace {

constexpr int kMenus = 40;
constexpr int kHotspots = 50;

std::string Numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

void AddHeader(std::string& file, const char* prefix, int menu) {
  file.append("[").append(prefix).append(std::to_string(menu)).append("]\r\n");
}

// A full project: 40 menus of 50 hotspots each, with every other section
// the programs know.
std::string FullSettingsFile() {
  std::string file;
  char line[160];
  for (int menu = 1; menu <= kMenus; ++menu) {
    AddHeader(file, "Rectangles", menu);
    for (int k = 1; k <= kHotspots; ++k) {
      std::snprintf(line, sizeof line, "%d=%d,%d,%d,%d\r\n", k, k * 7, k * 5, k * 7 + 90, k * 5 + 40);
      file += line;
    }
    AddHeader(file, "Executable", menu);
    for (int k = 1; k <= kHotspots; ++k) {
      if (k % 5 == 0) {
        std::snprintf(line, sizeof line, "%d=_menu%d\r\n", k, k % kMenus + 1);
      } else {
        std::snprintf(line, sizeof line, "%d=programs\\tool%d.exe /open documents\\menu%d-%d.txt\r\n", k, k, menu, k);
      }
      file += line;
    }
    AddHeader(file, "QuitAfterExecute", menu);
    for (int k = 1; k <= kHotspots; ++k) file += std::to_string(k) + (k % 3 == 0 ? "=TRUE\r\n" : "=FALSE\r\n");
    AddHeader(file, "AviFileName", menu);
    std::snprintf(line, sizeof line, "1=clips\\menu%d.avi\r\n", menu);
    file += line;
  }
  file +=
      "[PassOverSound]\r\n1=sounds\\pass.wav\r\n"
      "[SelectSound]\r\n1=sounds\\select.wav\r\n"
      "[MenuChangeSound]\r\n1=sounds\\change.wav\r\n"
      "[AviPlayBarOn]\r\n1=FALSE\r\n"
      "[AviAlignment]\r\n1=Center\r\n"
      "[AviSelectStyle]\r\n1=Pause\r\n"
      "[General]\r\nTitle=Benchmark project\r\n"
      "[Debug]\r\nLogging=FALSE\r\n";
  return file;
}

// The file on disk for the run, in a folder removed at the end.
struct SettingsFixture {
  SettingsFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "settings-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    path = folder + "/menurun.ini";
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~SettingsFixture() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  std::string bytes = FullSettingsFile();
  std::string folder;
  std::string path;
};

const SettingsFixture& Fixture() {
  static const SettingsFixture fixture;
  return fixture;
}

// Every key the player reads at start-up, in its order.
std::size_t ReadStartupKeys(ProjectSettings& settings) {
  std::size_t reads = 0;
  auto read = [&](const std::string& section, const std::string& key) {
    benchmark::DoNotOptimize(settings.ReadSetting(section, key));
    ++reads;
  };
  for (int menu = 1; menu <= kMenus; ++menu) {
    for (const char* prefix : {"Rectangles", "Executable", "QuitAfterExecute"}) {
      const std::string section = Numbered(prefix, menu);
      for (int k = 1; k <= kHotspots; ++k) read(section, std::to_string(k));
    }
    read(Numbered("AviFileName", menu), "1");
  }
  for (const char* section :
       {"PassOverSound", "SelectSound", "MenuChangeSound", "AviPlayBarOn", "AviAlignment", "AviSelectStyle"}) {
    read(section, "1");
  }
  read("General", "Title");
  read("Debug", "Logging");
  return reads;
}

void BM_ParseSettingsBytes(benchmark::State& state) {
  const std::string& bytes = Fixture().bytes;
  for (auto _ : state) {
    state.PauseTiming();  // the copy is not part of parsing
    std::string copy = bytes;
    state.ResumeTiming();
    ProfileDocument document(std::move(copy));
    benchmark::DoNotOptimize(document.bytes().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseSettingsBytes);

void BM_ReadStartupSettings(benchmark::State& state) {
  const std::string& path = Fixture().path;
  if (path.empty()) {
    state.SkipWithError("no folder for the settings file");
    return;
  }
  std::size_t reads = 0;
  for (auto _ : state) {
    ProjectSettings settings(path);
    reads = ReadStartupKeys(settings);
  }
  state.counters["reads"] = static_cast<double>(reads);
}
BENCHMARK(BM_ReadStartupSettings);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(
      argc, argv, {{"settings start-up reads", "BM_ReadStartupSettings", "BM_ParseSettingsBytes", 2.0}});
}
