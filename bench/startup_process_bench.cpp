// Whole-process start-up on a private X server: the time from exec to the
// picture's pixels on the screen, read back from the root window, for the
// player, a minimal Qt Widgets program showing the same picture and feh;
// fresh processes in interleaved rounds, medians of the rounds, ratios of
// one run. Also the peak memory of those start-ups, exec to the first frame
// of a clip against ffplay, and the processor time of a playing clip
// against a GStreamer pipeline that decodes and converts it to RGB.
//
//   startup_process_bench [--rounds=N] [--baseline=FILE]
//                                            (other options are ignored)
//
// FILE is another menurun (an earlier build's, say), which then takes its
// turn on both menu projects in the same rounds, for a figure of a change.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_goals.h"
#include "bench/bench_project.h"
#include "bench/profile_lines.h"
#include "bench/startup_screen.h"
#include "common/project_format.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// The player puts libav's Motion JPEG decoder first; the pipeline it is
// measured against decodes with the same one.
constexpr const char* kPlayersDecoderRank = "avdec_mjpeg:257";

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

fs::path Player() { return fs::path(Self()).parent_path().parent_path() / "bin" / "menurun"; }

// The first frame of a clip as ffmpeg decodes it, in rows like a picture's.
std::optional<ExpectedScreen> FirstFrameRows(const fs::path& clip, int width, int height) {
  const fs::path raw = clip.string() + ".rgb";
  if (std::system(("ffmpeg -v error -y -i '" + clip.string() + "' -frames:v 1 -f rawvideo -pix_fmt rgb24 '" +
                   raw.string() + "'")
                      .c_str()) != 0)
    return std::nullopt;
  std::ifstream file(raw, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < static_cast<std::size_t>(width) * height * 3) return std::nullopt;
  ExpectedScreen expected;
  expected.width = width;
  expected.tolerance = 24;
  expected.rows = {height / 5, height / 2, (4 * height) / 5};
  for (int row : expected.rows) {
    std::vector<std::uint32_t> pixels;
    for (int column = 0; column < width; ++column) {
      const unsigned char* pixel = &bytes[(static_cast<std::size_t>(row) * width + column) * 3];
      pixels.push_back(static_cast<std::uint32_t>(pixel[0]) << 16 | pixel[1] << 8 | pixel[2]);
    }
    expected.pixels.push_back(std::move(pixels));
  }
  return expected;
}

// Processor time of a program over `seconds`, after `warm` seconds, as a
// percentage of one core.
double CpuPercent(XServer& x, const std::vector<std::string>& argv, const fs::path& folder, int warm, int seconds,
                  const Environment& environment = {}) {
  const Child child = Spawn(argv, folder, x.display(), environment);
  const auto ticks = [&] { return ProcessorTicks(child.pid); };
  std::this_thread::sleep_for(std::chrono::seconds(warm));
  const double before = ticks();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double after = ticks();
  EndChild(child);
  if (before < 0 || after < 0) return -1;
  return (after - before) * 100.0 / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7;
  fs::path baseline;
  for (int index = 1; index < argc; ++index) {
    if (std::strncmp(argv[index], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[index] + 9));
    if (std::strncmp(argv[index], "--baseline=", 11) == 0) baseline = fs::absolute(argv[index] + 11);
  }
  if (!baseline.empty() && !fs::exists(baseline)) {
    std::printf("startup_process_bench: no baseline %s\n", baseline.c_str());
    return 1;
  }
  if (!HaveProgram("Xvfb")) {
    std::printf("startup_process_bench: Xvfb is not installed\n");
    return 0;
  }
  TemporaryFolder folder;
  XServer x(kScreenWidth, kScreenHeight);
  if (folder.path().empty() || !x.ready()) {
    std::printf("startup_process_bench: no temporary folder or X server\n");
    return 1;
  }
  const std::string viewer = (fs::path(Self()).parent_path() / "minimal_qt_viewer").string();
  const bool feh = HaveProgram("feh");
  const auto fehArguments = [](int width, int height) {
    return std::vector<std::string>{"feh", "--borderless", "--geometry",
                                    std::to_string(width) + "x" + std::to_string(height) + "+0+0", "menu1.bmp"};
  };

  // One menu of 640 x 480, and 40 menus of 1920 x 1080.
  const fs::path small = fs::path(folder.path()) / "one";
  const fs::path large = fs::path(folder.path()) / "forty";
  MakeProject(small, 1, 640, 480, "", Player());
  const std::uintmax_t largeBytes = MakeProject(large, 40, kScreenWidth, kScreenHeight, "", Player());
  const ExpectedScreen smallPicture = PictureRows(640, 480);
  const ExpectedScreen largePicture = PictureRows(kScreenWidth, kScreenHeight);

  std::printf("== exec to the picture on screen, medians of %d interleaved rounds\n", rounds);
  std::vector<Subject> subjects = {
      {"menurun, one 640x480 menu", {"./menurun"}, small, &smallPicture, {}, {}},
      {"minimal Qt program, the same picture", {viewer, "menu1.bmp"}, small, &smallPicture, {}, {}},
      {"menurun, 40 menus of 1920x1080", {"./menurun"}, large, &largePicture, {}, {}},
      {"minimal Qt program, menu1.bmp of the 40", {viewer, "menu1.bmp"}, large, &largePicture, {}, {}},
  };
  if (feh) {
    subjects.push_back({"feh, the 640x480 picture", fehArguments(640, 480), small, &smallPicture, {}, {}});
    subjects.push_back(
        {"feh, menu1.bmp of the 40", fehArguments(kScreenWidth, kScreenHeight), large, &largePicture, {}, {}});
  }
  const std::size_t firstBaseline = subjects.size();
  if (!baseline.empty()) {
    for (const fs::path& project : {small, large}) fs::copy_file(baseline, project / "baseline");
    subjects.push_back({"the baseline menurun, one 640x480 menu", {"./baseline"}, small, &smallPicture, {}, {}});
    subjects.push_back({"the baseline menurun, 40 menus of 1920x1080", {"./baseline"}, large, &largePicture, {}, {}});
  }
  Measure(x, subjects, rounds);

  // A clip of 640 x 480 in Motion JPEG over the menu; the video view lies
  // at the client's top left when it covers the whole client area.
  const fs::path video = fs::path(folder.path()) / "video";
  std::optional<ExpectedScreen> firstFrame;
  std::vector<Subject> clips;
  const bool ffmpeg = HaveProgram("ffmpeg");
  if (ffmpeg) {
    MakeProject(video, 1, 640, 480, SectionLine(MenuSection(kAviFileNameSection, 1)) + KeyLine(kValueKey, "clip.avi"),
                Player());
    if (std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=640x480:rate=25 -t 20 -c:v mjpeg -q:v 3 '" +
                     (video / "clip.avi").string() + "'")
                        .c_str()) == 0)
      firstFrame = FirstFrameRows(video / "clip.avi", 640, 480);
  }
  if (firstFrame) {
    std::printf("== exec to the first video frame on screen\n");
    clips.push_back({"menurun, menu 1 with a 640x480 clip", {"./menurun"}, video, &*firstFrame, {}, {}});
    if (HaveProgram("ffplay")) {
      clips.push_back({"ffplay, the clip",
                       {"ffplay", "-v", "quiet", "-noborder", "-left", "0", "-top", "0", "-an", "clip.avi"},
                       video,
                       &*firstFrame,
                       {},
                       {}});
    }
    // A playing clip never lets a process be idle; their peaks are at the first frame.
    for (Subject& clip : clips) clip.settle = false;
    Measure(x, clips, rounds);
  }

  double playerCpu = -1, pipelineCpu = -1;
  if (firstFrame && HaveProgram("gst-launch-1.0")) {
    std::printf("== processor time while the clip plays (share of one core)\n");
    std::vector<double> player, pipeline;
    for (int round = 0; round < std::min(rounds, 3); ++round) {
      player.push_back(CpuPercent(x, {"./menurun"}, video, 2, 8));
      pipeline.push_back(CpuPercent(x,
                                    {"gst-launch-1.0", "-q", "filesrc", "location=clip.avi", "!", "decodebin", "!",
                                     "videoconvert", "!", "video/x-raw,format=BGRx", "!", "fakesink", "sync=true"},
                                    video, 2, 8, {{"GST_PLUGIN_FEATURE_RANK", kPlayersDecoderRank}}));
    }
    playerCpu = Median(player);
    pipelineCpu = Median(pipeline);
    std::printf("%-58s %8.2f %%\n%-58s %8.2f %%\n", "menurun playing the clip", playerCpu,
                "GStreamer decoding and converting to BGRx", pipelineCpu);
  }

  const auto median = [&](const std::vector<Subject>& list, std::size_t index) {
    return index < list.size() ? Median(list[index].times) : -1.0;
  };
  PrintRatio("start-up, one 640x480 menu, vs a minimal Qt program", median(subjects, 0), median(subjects, 1), 1.10,
             "ms");
  PrintRatio("start-up, 40 menus of 1920x1080, vs a minimal Qt program showing menu1.bmp", median(subjects, 2),
             median(subjects, 3), 1.20, "ms");
  const double largePeak = Median(subjects[2].peaks);
  const double allowance = static_cast<double>(largeBytes) / (1024.0 * 1024.0) + 60.0;
  char result[96];
  char goal[64];
  std::snprintf(result, sizeof result, "%.1f MB", largePeak);
  std::snprintf(goal, sizeof goal, "under the pictures' %.1f MB + 60 MB", allowance - 60.0);
  PrintGoalLine("peak memory, 40 menus of 1920x1080", result, goal, largePeak > 0 && largePeak <= allowance);
  PrintRatio("exec to the first video frame, vs ffplay", median(clips, 0), median(clips, 1), 1.2, "ms");
  PrintRatio("processor time of a playing MJPEG 640x480 clip, vs a GStreamer pipeline", playerCpu, pipelineCpu, 1.5,
             "%");
  if (feh) {
    PrintFigure("start-up, one 640x480 menu, vs feh", median(subjects, 0), median(subjects, 4));
    PrintFigure("minimal Qt program vs feh, one 640x480 picture", median(subjects, 1), median(subjects, 4));
    PrintFigure("start-up, 40 menus of 1920x1080, vs feh showing menu1.bmp", median(subjects, 2), median(subjects, 5));
  }
  if (!baseline.empty()) {
    PrintFigure("start-up, one 640x480 menu, vs the baseline", median(subjects, 0), median(subjects, firstBaseline));
    PrintFigure("start-up, 40 menus of 1920x1080, vs the baseline", median(subjects, 2),
                median(subjects, firstBaseline + 1));
  }
  std::printf("peak memory: menurun one menu %.1f MB, minimal Qt program %.1f MB\n", Median(subjects[0].peaks),
              Median(subjects[1].peaks));
  std::fflush(stdout);
  return 0;
}
