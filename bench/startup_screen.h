#pragma once
// Whole programs started on an X server of the benchmark's own and timed
// from exec to their picture on the screen, read back from the root window:
// the part the start-up benchmarks of the Linux programs and of the Windows
// programs under Wine share.
#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using StartupClock = std::chrono::steady_clock;
using Environment = std::vector<std::pair<std::string, std::string>>;

bool HaveProgram(const std::string& name);

// A started program with its own process group; ended by its pid.
struct Child {
  pid_t pid = -1;
  StartupClock::time_point started;
};

// Starts argv[0] (looked up on PATH) in `folder` (none: this one) on
// `display`, with its output sent away and `input` (a descriptor; -1: this
// process's own) as its standard input.
Child Spawn(const std::vector<std::string>& argv, const std::filesystem::path& folder, const std::string& display,
            const Environment& environment = {}, int input = -1);
// Ends the child and returns its peak resident size in kilobytes.
long EndChild(const Child& child);
// Waits for the child's own end; its exit status, or -1 after `seconds`.
int WaitForChild(const Child& child, int seconds);

// The private X server (Xvfb at 24 bits), without a window manager, so that
// windows lie at the position they ask for.
class XServer {
 public:
  XServer(int width, int height);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool ready() const { return connection_ != nullptr; }
  const std::string& display() const { return display_; }
  // Rows of the screen, each `width` pixels from x, as 0xRRGGBB.
  std::vector<std::vector<std::uint32_t>> Rows(int x, const std::vector<int>& rows, int width);

 private:
  Child server_;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

// What must be on screen: rows of a picture whose top left lies at x, y,
// and how far each channel may be off (0 for pictures, some for video
// frames).
struct ExpectedScreen {
  int x = 0;
  int y = 0;
  int width = 0;
  std::vector<int> rows;  // of the picture
  std::vector<std::vector<std::uint32_t>> pixels;
  int tolerance = 0;
};

bool OnScreen(XServer& x, const ExpectedScreen& expected);
// Where the picture's top left lies, looked for within `reach` pixels right
// of and below the screen's top left; false when it is not there.
bool FindOnScreen(XServer& x, ExpectedScreen& expected, int reach);

// A picture whose every row differs from its neighbours and from black,
// the rows of it a check reads, and the picture as a 24-bit BMP file.
std::uint32_t PicturePixel(int x, int y);
ExpectedScreen PictureRows(int width, int height);
void WritePicture(const std::filesystem::path& path, int width, int height);

// A project of `count` menus with menu1..count.bmp and their highlighted
// pictures, one hotspot each, and `program` copied in; the pictures' bytes.
std::uintmax_t MakeProject(const std::filesystem::path& folder, int count, int width, int height,
                           const std::string& settings, const std::filesystem::path& program);

// The processor time a process has used so far, in clock ticks.
double ProcessorTicks(pid_t pid);

// The median, and the value a fraction of the way through the sorted
// values (the nearest one); -1 for none.
double Median(std::vector<double> values);
double Quantile(std::vector<double> values, double fraction);

struct Subject {
  std::string label;
  std::vector<std::string> argv;
  std::filesystem::path folder;
  const ExpectedScreen* expected;
  std::vector<double> times;
  std::vector<double> peaks;  // megabytes
  bool settle = true;         // the peak after the start-up's work is done, not at the first picture
  Environment environment = {};
};

// Every subject once per round, in turn, so that a busy moment of the
// machine weighs on all alike; then a line of medians per subject.
void Measure(XServer& x, std::vector<Subject>& subjects, int rounds);

// A goal line of a subject's ratio to its floor; a figure line of one
// without a goal.
void PrintRatio(const std::string& label, double subject, double floor, double limit, const char* unit);
void PrintFigure(const std::string& label, double subject, double floor);
