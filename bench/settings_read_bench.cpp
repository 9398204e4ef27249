// The player's start-up reads against one parse of the same settings file
// (the floor): reading all 6,000-odd keys of a full 40-menu project, as the
// player does, from the one parse ProjectSettings makes of the file, should
// cost at most twice the parse.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "bench/bench_goals.h"
#include "bench/bench_settings.h"
#include "common/profile_document.h"
#include "common/project_format.h"
#include "common/project_settings.h"

namespace {

using bench_settings::FullSettingsFile;
using bench_settings::kHotspots;
using bench_settings::kMenus;

// The file on disk for the run, in a folder removed at the end.
struct SettingsFixture {
  SettingsFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "settings-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    path = folder + "/" + kSettingsFileName;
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

// Every key the player reads at start-up, in its order, as it reads them:
// the keys of a menu section through one lookup of the section.
std::size_t ReadStartupKeys(ProjectSettings& settings) {
  const ProfileDocument& file = settings.ParsedFile();
  std::size_t reads = 0;
  auto read = [&](const ProfileDocument::SectionKeys& section, const std::string& key) {
    benchmark::DoNotOptimize(SettingValue(section, key));
    ++reads;
  };
  for (int menu = 1; menu <= kMenus; ++menu) {
    for (const char* kind : {kRectanglesSection, kExecutableSection, kQuitAfterExecuteSection}) {
      const ProfileDocument::SectionKeys section = file.Keys(MenuSection(kind, menu));
      for (int k = 1; k <= kHotspots; ++k) read(section, PositionKey(k));
    }
    read(file.Keys(MenuSection(kAviFileNameSection, menu)), kValueKey);
  }
  for (const char* section : {kPassOverSoundSection, kSelectSoundSection, kMenuChangeSoundSection,
                              kAviPlayBarOnSection, kAviAlignmentSection, kAviSelectStyleSection}) {
    read(file.Keys(section), kValueKey);
  }
  read(file.Keys(kGeneralSection), kTitleKey);
  read(file.Keys(kDebugSection), kLoggingKey);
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
