// What one picture costs in memory, each case in a fresh process: a 2 GB
// sparse menu1.bmp whose header describes 640 x 480 at 8 bits, the same
// file with a header at the limit of 256 MB of pixels, and one whose
// header asks for more. The figure is the rise of the process's peak
// resident size while the slot loads the file; the goal is the block the
// picture needs plus a fixed allowance of 1 MB.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_goals.h"
#include "bench/bench_project.h"
#include "common/image_slots.h"

namespace {

constexpr const char* kLoadFlag = "--load-picture";  // <path>: "<rise kB> <block bytes>"
constexpr std::uintmax_t kSparseLength = std::uintmax_t{2} << 30;
constexpr double kAllowanceMegabytes = 1.0;

struct Case {
  const char* name;
  int width;
  int height;
  int bitCount;
};

long MaxResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int LoadOnce(const std::string& path) {
  ImageSlots slots(1);
  const long before = MaxResidentKilobytes();
  const bool loaded = slots.loadImage(path, 0);
  const long rise = MaxResidentKilobytes() - before;
  std::printf("%ld %zu\n", rise, loaded ? slots.image(0)->size() : std::size_t{0});
  return 0;
}

// A header of the case and no rows, then nothing on disk up to 2 GB.
bool WriteSparsePicture(const std::string& path, const Case& c) {
  BmpSpec bmp{.width = c.width, .height = c.height, .bitCount = c.bitCount};
  if (c.bitCount == 8) bmp.colorTable.assign(256, 0x336699);
  bmp.rowBytes = std::vector<std::uint8_t>{};
  if (!WriteFileBytes(path, MakeBmp(bmp))) return false;
  std::error_code error;
  std::filesystem::resize_file(path, kSparseLength, error);
  return !error;
}

bool MeasureInFreshProcess(const std::string& path, long& riseKilobytes, std::size_t& blockBytes) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return false;
  self[length] = '\0';
  std::FILE* child = popen(("'" + std::string(self) + "' " + kLoadFlag + " '" + path + "'").c_str(), "r");
  if (!child) return false;
  const bool read = std::fscanf(child, "%ld %zu", &riseKilobytes, &blockBytes) == 2;
  return pclose(child) == 0 && read;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kLoadFlag) == 0) return LoadOnce(argv[2]);
  TemporaryFolder folder;
  if (folder.path().empty()) return 1;
  const std::string path = folder.path() + "/menu1.bmp";
  for (const Case& c : {Case{"2 GB sparse file, 640 x 480 at 8 bits", 640, 480, 8},
                        Case{"2 GB sparse file, 16384 x 16384 at 8 bits (the limit)", 16384, 16384, 8},
                        Case{"2 GB sparse file, 20000 x 20000 at 24 bits (over the limit)", 20000, 20000, 24}}) {
    long rise = -1;
    std::size_t block = 0;
    const bool measured = WriteSparsePicture(path, c) && MeasureInFreshProcess(path, rise, block);
    const double megabyte = 1024.0 * 1024.0;
    const double limit = static_cast<double>(block) / megabyte + kAllowanceMegabytes;
    char result[96];
    char goal[96];
    std::snprintf(result, sizeof result, "%.1f MB for a block of %.1f MB", static_cast<double>(rise) / 1024.0,
                  static_cast<double>(block) / megabyte);
    std::snprintf(goal, sizeof goal, "within the block + %.0f MB = %.1f MB", kAllowanceMegabytes, limit);
    PrintGoalLine(std::string("peak memory loading a ") + c.name, measured ? result : "not measured", goal,
                  measured && static_cast<double>(rise) / 1024.0 <= limit);
  }
  return 0;
}
