#include "bench/startup_screen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "bench/bench_goals.h"
#include "bench/profile_lines.h"
#include "common/project_format.h"
#include "tests/support/bmp_writer.h"

namespace fs = std::filesystem;

bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

Child Spawn(const std::vector<std::string>& argv, const fs::path& folder, const std::string& display,
            const Environment& environment, int input) {
  std::vector<char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  Child child;
  child.started = StartupClock::now();
  child.pid = fork();
  if (child.pid == 0) {
    setpgid(0, 0);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    setenv("DISPLAY", display.c_str(), 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    if (input >= 0) dup2(input, 0);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    execvp(pointers[0], pointers.data());
    _exit(127);
  }
  return child;
}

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

int WaitForChild(const Child& child, int seconds) {
  int status = 0;
  for (int tries = 0; tries < seconds * 100; ++tries) {
    if (waitpid(child.pid, &status, WNOHANG) == child.pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EndChild(child);
  return -1;
}

XServer::XServer(int width, int height) {
  for (int number = 90; number < 140 && !connection_; ++number) {
    if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
        fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
      continue;
    display_ = ":" + std::to_string(number);
    server_ = Spawn({"Xvfb", display_, "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
                     "-noreset", "-nolisten", "tcp"},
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

XServer::~XServer() {
  if (connection_) xcb_disconnect(connection_);
  if (server_.pid > 0) EndChild(server_);
}

std::vector<std::vector<std::uint32_t>> XServer::Rows(int x, const std::vector<int>& rows, int width) {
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

namespace {

bool Close(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
      return false;
  }
  return true;
}

struct Run {
  double milliseconds = -1;  // -1: not seen within the limit
  long peakKilobytes = 0;
};

// Waits until the process has used no processor time for a while: what it
// reads after its first paint (pictures of later menus, a clip made ready)
// is then in its peak memory too.
void WaitUntilIdle(pid_t pid) {
  const StartupClock::time_point limit = StartupClock::now() + std::chrono::seconds(15);
  double last = ProcessorTicks(pid);
  int quietPolls = 0;
  while (quietPolls < 5 && StartupClock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const double now = ProcessorTicks(pid);
    quietPolls = now == last ? quietPolls + 1 : 0;
    last = now;
  }
}

// Starts the program and polls the screen until the picture shows.
Run TimeToPicture(XServer& x, const Subject& subject) {
  const ExpectedScreen& expected = *subject.expected;
  // The screen must not show the picture before the start.
  for (int tries = 0; tries < 400 && OnScreen(x, expected); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Run run;
  const Child child = Spawn(subject.argv, subject.folder, x.display(), subject.environment);
  const StartupClock::time_point limit = child.started + std::chrono::seconds(20);
  while (StartupClock::now() < limit) {
    if (OnScreen(x, expected)) {
      run.milliseconds = std::chrono::duration<double, std::milli>(StartupClock::now() - child.started).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (subject.settle) WaitUntilIdle(child.pid);
  run.peakKilobytes = EndChild(child);
  return run;
}

}  // namespace

bool OnScreen(XServer& x, const ExpectedScreen& expected) {
  std::vector<int> screenRows;
  for (int row : expected.rows) screenRows.push_back(expected.y + row);
  const auto rows = x.Rows(expected.x, screenRows, expected.width);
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

bool FindOnScreen(XServer& x, ExpectedScreen& expected, int reach) {
  if (expected.rows.empty() || expected.rows.front() != 0) return false;
  std::vector<int> screenRows;
  for (int row = 0; row <= reach; ++row) screenRows.push_back(row);
  const auto rows = x.Rows(0, screenRows, expected.width + reach);
  const std::vector<std::uint32_t>& first = expected.pixels.front();
  for (int top = 0; top <= reach; ++top) {
    const std::vector<std::uint32_t>& row = rows[static_cast<std::size_t>(top)];
    for (int left = 0; left <= reach; ++left) {
      if (!std::equal(first.begin(), first.end(), row.begin() + left)) continue;
      ExpectedScreen candidate = expected;
      candidate.x = left;
      candidate.y = top;
      if (OnScreen(x, candidate)) {
        expected = std::move(candidate);
        return true;
      }
    }
  }
  return false;
}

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

std::uintmax_t MakeProject(const fs::path& folder, int count, int width, int height, const std::string& settings,
                           const fs::path& program) {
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
  fs::copy_file(program, folder / program.filename());
  return bytes;
}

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

double Median(std::vector<double> values) { return Quantile(std::move(values), 0.5); }

double Quantile(std::vector<double> values, double fraction) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

void Measure(XServer& x, std::vector<Subject>& subjects, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    for (Subject& subject : subjects) {
      const Run run = TimeToPicture(x, subject);
      if (run.milliseconds >= 0) subject.times.push_back(run.milliseconds);
      subject.peaks.push_back(static_cast<double>(run.peakKilobytes) / 1024.0);
    }
  }
  // The quartiles of the times show how far a busy machine spread them.
  for (const Subject& subject : subjects) {
    std::printf("%-58s %8.1f ms (%.1f to %.1f)  peak %7.1f MB  (%zu of %d rounds seen)\n", subject.label.c_str(),
                Median(subject.times), Quantile(subject.times, 0.25), Quantile(subject.times, 0.75),
                Median(subject.peaks), subject.times.size(), rounds);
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
