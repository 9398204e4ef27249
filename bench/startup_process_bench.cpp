// Whole-process start-up on a private X server: the time from exec to the
// picture's pixels on the screen, read back from the root window, for the
// player, a minimal Qt Widgets program showing the same picture and feh;
// fresh processes in interleaved rounds, medians of the rounds, ratios of
// one run. Also the peak memory of those start-ups, exec to the first frame
// of a clip against ffplay, and the processor time of a playing clip
// against a GStreamer pipeline that decodes and converts it to RGB.
//
//   startup_process_bench [--rounds=N]      (other options are ignored)
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_goals.h"
#include "bench/bench_project.h"
#include "bench/profile_lines.h"
#include "common/project_format.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// The player puts libav's Motion JPEG decoder first; the pipeline it is
// measured against decodes with the same one.
constexpr const char* kPlayersDecoderRank = "avdec_mjpeg:257";

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A started program with its own process group; ended by its pid.
struct Child {
  pid_t pid = -1;
  Clock::time_point started;
};

Child Spawn(const std::vector<std::string>& argv, const fs::path& folder, const std::string& display,
            const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  std::vector<char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  Child child;
  child.started = Clock::now();
  child.pid = fork();
  if (child.pid == 0) {
    setpgid(0, 0);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    setenv("DISPLAY", display.c_str(), 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    execvp(pointers[0], pointers.data());
    _exit(127);
  }
  return child;
}

// Ends the child and returns its peak resident size in kilobytes.
long EndChild(const Child& child) {
  kill(child.pid, SIGTERM);
  int status = 0;
  rusage usage{};
  // A program that hangs on its way out (ffplay may) is killed.
  for (int tries = 0; tries < 200; ++tries) {
    if (wait4(child.pid, &status, WNOHANG, &usage) == child.pid) return usage.ru_maxrss;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child.pid, SIGKILL);
  wait4(child.pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

// The private X server, without a window manager, so that windows lie at
// the position they ask for.
class XServer {
 public:
  XServer() {
    for (int number = 90; number < 140 && !connection_; ++number) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
          fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        continue;
      display_ = ":" + std::to_string(number);
      server_ = Spawn({"Xvfb", display_, "-screen", "0",
                       std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-noreset",
                       "-nolisten", "tcp"},
                      {}, display_);
      for (int tries = 0; tries < 200 && !connection_; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(connection)) {
          xcb_disconnect(connection);
        } else {
          connection_ = connection;
        }
      }
      if (!connection_) EndChild(server_);
    }
    if (connection_) root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  ~XServer() {
    if (connection_) xcb_disconnect(connection_);
    if (server_.pid > 0) EndChild(server_);
  }
  bool ready() const { return connection_ != nullptr; }
  const std::string& display() const { return display_; }

  // Rows of the screen, each `width` pixels from x, as 0xRRGGBB.
  std::vector<std::vector<std::uint32_t>> Rows(int x, const std::vector<int>& rows, int width) {
    std::vector<xcb_get_image_cookie_t> cookies;
    for (int row : rows) {
      cookies.push_back(xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(x),
                                      static_cast<int16_t>(row), static_cast<uint16_t>(width), 1, ~0u));
    }
    std::vector<std::vector<std::uint32_t>> result;
    for (xcb_get_image_cookie_t cookie : cookies) {
      xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width));
      if (reply && xcb_get_image_data_length(reply) >= width * 4) {
        std::memcpy(pixels.data(), xcb_get_image_data(reply), pixels.size() * 4);
        for (std::uint32_t& pixel : pixels) pixel &= 0xffffffu;
      }
      std::free(reply);
      result.push_back(std::move(pixels));
    }
    return result;
  }

 private:
  Child server_;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

// What must be on screen: rows of a picture at the screen's top left, and
// how far each channel may be off (0 for pictures, some for video frames).
struct ExpectedScreen {
  int width = 0;
  std::vector<int> rows;
  std::vector<std::vector<std::uint32_t>> pixels;
  int tolerance = 0;
};

bool Close(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
      return false;
  }
  return true;
}

bool OnScreen(XServer& x, const ExpectedScreen& expected) {
  const auto rows = x.Rows(0, expected.rows, expected.width);
  std::size_t matching = 0, total = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      ++total;
      if (Close(rows[row][column], expected.pixels[row][column], expected.tolerance)) ++matching;
    }
  }
  // Video frames differ at sharp edges between decoders.
  return expected.tolerance == 0 ? matching == total : matching * 100 >= total * 97;
}

struct Run {
  double milliseconds = -1;  // -1: not seen within the limit
  long peakKilobytes = 0;
};

// The processor time a process has used so far, in clock ticks.
double ProcessorTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(')');
  if (end == std::string::npos) return -1.0;
  std::vector<std::string> fields;
  std::size_t start = end + 2;
  for (std::size_t next; (next = text.find(' ', start)) != std::string::npos; start = next + 1)
    fields.push_back(text.substr(start, next - start));
  // utime and stime are fields 14 and 15; fields here start at field 3.
  return fields.size() > 12 ? std::stod(fields[11]) + std::stod(fields[12]) : -1.0;
}

// Waits until the process has used no processor time for a while: what it
// reads after its first paint (pictures of later menus, a clip made ready)
// is then in its peak memory too.
void WaitUntilIdle(pid_t pid) {
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(15);
  double last = ProcessorTicks(pid);
  int quietPolls = 0;
  while (quietPolls < 5 && Clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const double now = ProcessorTicks(pid);
    quietPolls = now == last ? quietPolls + 1 : 0;
    last = now;
  }
}

// Starts the program and polls the screen until the picture shows.
Run TimeToPicture(XServer& x, const std::vector<std::string>& argv, const fs::path& folder,
                  const ExpectedScreen& expected, bool settle) {
  // The screen must not show the picture before the start.
  for (int tries = 0; tries < 400 && OnScreen(x, expected); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Run run;
  const Child child = Spawn(argv, folder, x.display());
  const Clock::time_point limit = child.started + std::chrono::seconds(20);
  while (Clock::now() < limit) {
    if (OnScreen(x, expected)) {
      run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - child.started).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (settle) WaitUntilIdle(child.pid);
  run.peakKilobytes = EndChild(child);
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Subject {
  std::string label;
  std::vector<std::string> argv;
  fs::path folder;
  const ExpectedScreen* expected;
  std::vector<double> times;
  std::vector<double> peaks;  // megabytes
  bool settle = true;         // the peak after the start-up's work is done, not at the first picture
};

// Every subject once per round, in turn, so that a busy moment of the
// machine weighs on all alike.
void Measure(XServer& x, std::vector<Subject>& subjects, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    for (Subject& subject : subjects) {
      const Run run = TimeToPicture(x, subject.argv, subject.folder, *subject.expected, subject.settle);
      if (run.milliseconds >= 0) subject.times.push_back(run.milliseconds);
      subject.peaks.push_back(static_cast<double>(run.peakKilobytes) / 1024.0);
    }
  }
  for (const Subject& subject : subjects) {
    std::printf("%-58s %8.1f ms  peak %7.1f MB  (%zu of %d rounds seen)\n", subject.label.c_str(),
                Median(subject.times), Median(subject.peaks), subject.times.size(), rounds);
  }
}

void PrintRatio(const std::string& label, double subject, double floor, double limit, const char* unit) {
  char result[128];
  char goal[32];
  if (subject < 0 || floor <= 0) {
    PrintGoalLine(label, "not measured", "-", false);
    return;
  }
  std::snprintf(result, sizeof result, "%.2fx (%.1f %s vs %.1f %s)", subject / floor, subject, unit, floor, unit);
  std::snprintf(goal, sizeof goal, "within %.2fx", limit);
  PrintGoalLine(label, result, goal, subject / floor <= limit);
}

void PrintFigure(const std::string& label, double subject, double floor) {
  if (subject < 0 || floor <= 0) return;
  std::printf("figure %s: %.2fx (%.1f ms vs %.1f ms)\n", label.c_str(), subject / floor, subject, floor);
}

// A picture whose every row differs from its neighbours and from black.
std::uint32_t PicturePixel(int x, int y) {
  return (static_cast<std::uint32_t>(x * 255 / 1920) << 16 | static_cast<std::uint32_t>(y * 255 / 1080) << 8 |
          static_cast<std::uint32_t>((x + y) & 0xff)) |
         0x010101u;
}

ExpectedScreen PictureRows(int width, int height) {
  ExpectedScreen expected;
  expected.width = width;
  expected.rows = {0, height / 3, (2 * height) / 3, height - 1};
  for (int row : expected.rows) {
    std::vector<std::uint32_t> pixels;
    for (int column = 0; column < width; ++column) pixels.push_back(PicturePixel(column, row));
    expected.pixels.push_back(std::move(pixels));
  }
  return expected;
}

void WritePicture(const fs::path& path, int width, int height) {
  BmpSpec bmp{.width = width, .height = height, .bitCount = 24};
  bmp.pixel = PicturePixel;
  const std::vector<std::uint8_t> bytes = MakeBmp(bmp);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// menu1..count.bmp and their highlighted pictures, one hotspot each.
std::uintmax_t MakeProject(const fs::path& folder, int count, int width, int height, const std::string& settings) {
  fs::create_directories(folder);
  std::uintmax_t bytes = 0;
  const fs::path first = folder / MenuPictureName(1, false);
  WritePicture(first, width, height);
  for (int menu = 1; menu <= count; ++menu) {
    for (const bool highlighted : {false, true}) {
      const fs::path path = folder / MenuPictureName(menu, highlighted);
      if (!fs::exists(path)) fs::copy_file(first, path);
      bytes += fs::file_size(path);
    }
  }
  std::string text = SectionLine(kGeneralSection) + KeyLine(kTitleKey, "") + settings;
  for (int menu = 1; menu <= count; ++menu) {
    text += SectionLine(MenuSection(kRectanglesSection, menu)) + KeyLine(PositionKey(1), "0,0,10,10") +
            SectionLine(MenuSection(kExecutableSection, menu)) + KeyLine(PositionKey(1), GoToMenuAction(menu % count + 1));
  }
  std::ofstream(folder / kSettingsFileName, std::ios::binary) << text;
  fs::copy_file(fs::path(Self()).parent_path().parent_path() / "bin" / "menurun", folder / "menurun");
  return bytes;
}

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
                  const std::vector<std::pair<std::string, std::string>>& environment = {}) {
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
  for (int index = 1; index < argc; ++index) {
    if (std::strncmp(argv[index], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[index] + 9));
  }
  if (!HaveProgram("Xvfb")) {
    std::printf("startup_process_bench: Xvfb is not installed\n");
    return 0;
  }
  TemporaryFolder folder;
  XServer x;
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
  MakeProject(small, 1, 640, 480, "");
  const std::uintmax_t largeBytes = MakeProject(large, 40, kScreenWidth, kScreenHeight, "");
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
  Measure(x, subjects, rounds);

  // A clip of 640 x 480 in Motion JPEG over the menu; the video view lies
  // at the client's top left when it covers the whole client area.
  const fs::path video = fs::path(folder.path()) / "video";
  std::optional<ExpectedScreen> firstFrame;
  std::vector<Subject> clips;
  const bool ffmpeg = HaveProgram("ffmpeg");
  if (ffmpeg) {
    MakeProject(video, 1, 640, 480, SectionLine(MenuSection(kAviFileNameSection, 1)) + KeyLine(kValueKey, "clip.avi"));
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
  PrintRatio("start-up, one 640x480 menu, vs a minimal Qt program", median(subjects, 0), median(subjects, 1), 1.15,
             "ms");
  PrintRatio("start-up, 40 menus of 1920x1080, vs a minimal Qt program showing menu1.bmp", median(subjects, 2),
             median(subjects, 3), 1.25, "ms");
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
  std::printf("peak memory: menurun one menu %.1f MB, minimal Qt program %.1f MB\n", Median(subjects[0].peaks),
              Median(subjects[1].peaks));
  std::fflush(stdout);
  return 0;
}
