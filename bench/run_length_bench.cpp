// A 16 MB run-length picture (4096 x 4096 at 8 bits, noise stored as
// literal runs): reading it (which notes where its rows begin), painting it
// whole, and one hover repaint of 200 x 60 near its top, whose rows the
// stream stores last. The repaint decoded from the stream's start, as every
// paint did before rows were noted, is measured beside it.
#include <cstdint>
#include <optional>
#include <vector>

#include "bench/bench_goals.h"
#include "common/dib_rle.h"
#include "common/image_painting.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/memory_dc.h"
#include "tests/support/picture_test_support.h"

namespace {

constexpr int kSide = 4096;
constexpr Rect kHotspot{1000, 50, 1200, 110};
constexpr int kLiteral = 254;  // the longest literal with an even count

// Rows of literals of pseudo-random indexes, 4132 bytes a row.
std::vector<std::uint8_t> NoiseStream() {
  std::vector<std::uint8_t> stream;
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  for (int row = 0; row < kSide; ++row) {
    for (int x = 0; x < kSide;) {
      const int count = std::min(kLiteral, kSide - x);
      stream.push_back(0);
      stream.push_back(static_cast<std::uint8_t>(count));
      for (int i = 0; i < count; ++i) stream.push_back(next());
      if (count % 2) stream.push_back(0);
      x += count;
    }
    stream.insert(stream.end(), {0, 0});
  }
  stream.insert(stream.end(), {0, 1});
  return stream;
}

const std::vector<std::uint8_t>& PictureFile() {
  static const std::vector<std::uint8_t> file = [] {
    BmpSpec bmp{.width = kSide, .height = kSide, .bitCount = 8};
    for (std::uint32_t i = 0; i < 256; ++i) bmp.colorTable.push_back(i * 0x010203 & 0xffffff);
    bmp.compression = 1;
    bmp.rowBytes = NoiseStream();
    return MakeBmp(bmp);
  }();
  return file;
}

const DibImage& Picture() {
  static const std::optional<DibImage> image = ImageFromBytes(PictureFile());
  return *image;
}

void ReadRunLengthPicture(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<DibImage> image = ImageFromBytes(PictureFile());
    benchmark::DoNotOptimize(image);
  }
  state.counters["file_mb"] = static_cast<double>(PictureFile().size()) / (1024.0 * 1024.0);
}

void PaintWholeRunLengthPicture(benchmark::State& state) {
  MemoryDC dc(kSide, kSide);
  for (auto _ : state) {
    benchmark::DoNotOptimize(blitImageRegion(dc, {0, 0, kSide, kSide}, &Picture(), kSide, nullptr));
    benchmark::ClobberMemory();
  }
}

void HoverRepaint(benchmark::State& state) {
  MemoryDC dc(kSide, kSide);
  for (auto _ : state) {
    benchmark::DoNotOptimize(blitImageRegion(dc, kHotspot, &Picture(), kSide, nullptr));
    benchmark::ClobberMemory();
  }
}

// The same rectangle decoded from the stream's start, with no row noted.
void HoverRepaintFromTheStreamStart(benchmark::State& state) {
  MemoryDC dc(kSide, kSide);
  const DibImage& image = Picture();
  const RunLengthIndex streamStart{image.runLengthIndex().front()};
  PaintWindow window;
  window.surface = dc.Surface();
  window.left = kHotspot.left;
  window.top = kHotspot.top;
  window.right = kHotspot.right;
  window.bottom = kHotspot.bottom;
  window.firstRowY = kSide - 1;
  const ByteReader block(image.bytes());
  for (auto _ : state) {
    PaintRunLengthRows(image.header(), block, streamStart, *image.colors(), window);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(ReadRunLengthPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintWholeRunLengthPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(HoverRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverRepaintFromTheStreamStart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithGoals(
      argc, argv,
      {{"reading a 16 MB run-length picture", "ReadRunLengthPicture", "", 100e6},
       {"painting it whole", "PaintWholeRunLengthPicture", "", 200e6},
       {"hover repaint of 200 x 60 near its top", "HoverRepaint", "", 2e6},
       {"hover repaint vs painting it whole", "HoverRepaint", "PaintWholeRunLengthPicture", 0.1}});
}
