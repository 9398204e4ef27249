// Pointer handling of the player on a menu of 800 x 600 pictures with two
// side-by-side 200 x 60 hotspots: a move inside the lit hotspot, a move from
// one hotspot straight into the other (the new one painted lit, the old one
// painted back: two paints of 200 x 60) against a memcpy of those pixels,
// and moves over no hotspot with none lit, which must paint nothing.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_goals.h"
#include "bench/bench_project.h"
#include "bench/profile_lines.h"
#include "common/project_format.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr Rect kLeftHotspot{100, 100, 300, 160};
constexpr Rect kRightHotspot{300, 100, 500, 160};
constexpr Point kInLeft{150, 130};
constexpr Point kAlsoInLeft{250, 140};
constexpr Point kInRight{400, 130};
constexpr Point kOutside{600, 400};
constexpr Point kAlsoOutside{50, 500};

std::size_t FlushCount(const RecordingPlatform& recording) {
  return static_cast<std::size_t>(std::ranges::count_if(
      recording.calls, [](const std::string& call) { return call.starts_with("Flush"); }));
}

std::string RectText(const Rect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

// One menu in the given format; 48 further hotspots lie below the two, so a
// move over no hotspot tests all 50.
bool WriteProject(const std::string& folder, int bitCount) {
  std::string text = SectionLine(MenuSection(kRectanglesSection, 1)) + KeyLine(PositionKey(1), RectText(kLeftHotspot)) +
                     KeyLine(PositionKey(2), RectText(kRightHotspot));
  for (int position = 3; position <= kHotspotsPerMenu; ++position)
    text += KeyLine(PositionKey(position), RectText(Rect{position * 10, 200, position * 10 + 8, 300}));
  return WriteFileBytes(folder + "/" + MenuPictureName(1, false), MenuPicture(kWidth, kHeight, bitCount, false)) &&
         WriteFileBytes(folder + "/" + MenuPictureName(1, true), MenuPicture(kWidth, kHeight, bitCount, true)) &&
         WriteFileBytes(folder + "/" + kSettingsFileName, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The player on its first menu, shown and active, with nothing lit.
class ActivePlayer {
 public:
  explicit ActivePlayer(int bitCount) {
    if (folder_.path().empty() || !WriteProject(folder_.path(), bitCount)) return;
    run_ = std::make_unique<PlayerRun>(folder_.path());
    run_->player.OnInitDialog();
    run_->player.OnActivate(kActivationActive);
    run_->player.OnEraseBkgnd();
    run_->recording.calls.clear();
  }
  // Null when the project could not be written or its pictures not loaded.
  PlayerDialog* player() {
    return run_ && run_->player.images.image(HighlightSlot(1)) ? &run_->player : nullptr;
  }
  RecordingPlatform& recording() { return run_->recording; }
  std::vector<std::uint32_t> SurfacePixels() {
    const PixelSurface surface = run_->player.screenDC->Surface();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < surface.height; ++y)
      pixels.insert(pixels.end(), surface.pixels + y * surface.stride,
                    surface.pixels + y * surface.stride + surface.width);
    return pixels;
  }

 private:
  TemporaryFolder folder_;
  std::unique_ptr<PlayerRun> run_;
};

void MoveInsideLitHotspot(benchmark::State& state) {
  ActivePlayer active(8);
  PlayerDialog* player = active.player();
  if (!player) return state.SkipWithError("no project");
  player->OnMouseMove(kInLeft);
  active.recording().calls.clear();
  bool there = true;
  for (auto _ : state) {
    player->OnMouseMove(there ? kAlsoInLeft : kInLeft);
    there = !there;
  }
  state.counters["flushes"] = static_cast<double>(FlushCount(active.recording()));
  if (!active.recording().calls.empty()) state.SkipWithError("a move inside the lit hotspot asked the platform");
}

// Each move lights the hotspot it enters and paints back the one it left.
void MoveIntoNeighbourHotspot(benchmark::State& state) {
  ActivePlayer active(static_cast<int>(state.range(0)));
  PlayerDialog* player = active.player();
  if (!player) return state.SkipWithError("no project");
  player->OnMouseMove(kInLeft);
  active.recording().calls.clear();
  std::size_t flushes = 0;
  bool toRight = true;
  for (auto _ : state) {
    player->OnMouseMove(toRight ? kInRight : kInLeft);
    toRight = !toRight;
    flushes += FlushCount(active.recording());
    active.recording().calls.clear();
  }
  state.counters["flushes_per_move"] =
      benchmark::Counter(static_cast<double>(flushes), benchmark::Counter::kAvgIterations);
  if (flushes != 2 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("a move did not paint twice");
}

// The floor: the pixels of those two paints copied row by row between two
// surfaces of the window's size.
void CopyTwoHotspotsFloor(benchmark::State& state) {
  std::vector<std::uint32_t> source(static_cast<std::size_t>(kWidth) * kHeight, 0xff336699u);
  std::vector<std::uint32_t> target(source.size());
  const auto copy = [&](const Rect& rect) {
    const std::size_t bytes = static_cast<std::size_t>(rect.right - rect.left) * sizeof(std::uint32_t);
    for (int y = rect.top; y < rect.bottom; ++y) {
      const std::size_t offset = static_cast<std::size_t>(y) * kWidth + rect.left;
      std::memcpy(target.data() + offset, source.data() + offset, bytes);
    }
  };
  for (auto _ : state) {
    copy(kRightHotspot);
    copy(kLeftHotspot);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}

void MoveOverNoHotspot(benchmark::State& state) {
  ActivePlayer active(8);
  PlayerDialog* player = active.player();
  if (!player) return state.SkipWithError("no project");
  const std::vector<std::uint32_t> before = active.SurfacePixels();
  bool there = true;
  for (auto _ : state) {
    player->OnMouseMove(there ? kOutside : kAlsoOutside);
    there = !there;
  }
  const double flushes = static_cast<double>(FlushCount(active.recording()));
  state.counters["flushes"] = flushes;
  state.counters["surface_changed"] = active.SurfacePixels() == before ? 0 : 1;
  if (flushes != 0 || active.SurfacePixels() != before) state.SkipWithError("a move over no hotspot painted");
}

}  // namespace

BENCHMARK(MoveInsideLitHotspot);
BENCHMARK(MoveIntoNeighbourHotspot)->Arg(8)->Arg(24)->ArgName("bits");
BENCHMARK(CopyTwoHotspotsFloor);
BENCHMARK(MoveOverNoHotspot);

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(
      argc, argv,
      {
          {"pointer move inside the lit hotspot", "MoveInsideLitHotspot", "", 100},
          {"move that lights a 200x60 hotspot, 8-bit, vs memcpy", "MoveIntoNeighbourHotspot/bits:8",
           "CopyTwoHotspotsFloor", 3.0},
          {"move that lights a 200x60 hotspot, 24-bit, vs memcpy", "MoveIntoNeighbourHotspot/bits:24",
           "CopyTwoHotspotsFloor", 3.0},
      });
}
