// Painting a hotspot's rectangle: a 200 x 60 blit out of 800 x 600
// pictures of 8 and 24 bits per pixel into a window surface, against a
// memcpy of the same number of surface bytes as the floor.
#include <cstring>
#include <optional>
#include <vector>

#include "bench/bench_goals.h"
#include "common/image_painting.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/memory_dc.h"
#include "tests/support/picture_test_support.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr Rect kHotspot{300, 270, 500, 330};
constexpr std::size_t kHotspotBytes = 200 * 60 * sizeof(std::uint32_t);

std::optional<DibImage> Picture(int bitCount) {
  BmpSpec bmp{.width = kWidth, .height = kHeight, .bitCount = bitCount};
  if (bitCount == 8)
    for (std::uint32_t i = 0; i < 256; ++i) bmp.colorTable.push_back(i * 0x010203 & 0xffffff);
  bmp.pixel = [bitCount](int x, int y) {
    return bitCount == 8 ? static_cast<std::uint32_t>((x ^ y) & 0xff)
                         : static_cast<std::uint32_t>(x * 0x000301 + y * 0x020100) & 0xffffff;
  };
  return ImageFromBytes(MakeBmp(bmp));
}

void Blit(benchmark::State& state, int bitCount) {
  const std::optional<DibImage> image = Picture(bitCount);
  if (!image) return state.SkipWithError("no picture");
  Palette palette;
  const bool hasPalette = createPaletteFromDib(&*image, palette);
  MemoryDC dc(kWidth, kHeight);  // shows nothing: only the decoding is measured
  for (auto _ : state) {
    benchmark::DoNotOptimize(blitImageRegion(dc, kHotspot, &*image, kHeight, hasPalette ? &palette : nullptr));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHotspotBytes));
}

void BlitEightBits(benchmark::State& state) { Blit(state, 8); }
void BlitTwentyFourBits(benchmark::State& state) { Blit(state, 24); }

void MemcpyFloor(benchmark::State& state) {
  std::vector<std::uint8_t> source(kHotspotBytes, 0x5a);
  std::vector<std::uint8_t> target(kHotspotBytes);
  for (auto _ : state) {
    benchmark::DoNotOptimize(source.data());
    std::memcpy(target.data(), source.data(), kHotspotBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHotspotBytes));
}

BENCHMARK(BlitEightBits);
BENCHMARK(BlitTwentyFourBits);
BENCHMARK(MemcpyFloor);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(argc, argv,
                                {{"blit of 200 x 60 from an 8-bit picture", "BlitEightBits", "MemcpyFloor", 3.0},
                                 {"blit of 200 x 60 from a 24-bit picture", "BlitTwentyFourBits", "MemcpyFloor", 3.0}});
}
