#include "tests/e2e/support/x_server.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Reads the display number Xvfb writes once it accepts connections.
std::string ReadDisplayNumber(int descriptor, Milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string number;
  while (true) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd wanted{descriptor, POLLIN, 0};
    if (poll(&wanted, 1, static_cast<int>(left.count())) <= 0) continue;
    char next = 0;
    const ssize_t got = read(descriptor, &next, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};
    if (next == '\n') return number;
    number += next;
  }
}

// Display numbers far from the ones people use, spread by process so that
// test programs running side by side rarely try the same one.
int FirstCandidateDisplay() { return 200 + static_cast<int>(getpid() % 500) * 4; }

bool DisplayLooksFree(int number) {
  const std::string name = std::to_string(number);
  return access(("/tmp/.X" + name + "-lock").c_str(), F_OK) != 0 &&
         access(("/tmp/.X11-unix/X" + name).c_str(), F_OK) != 0;
}

constexpr int kDisplayAttempts = 20;

}  // namespace

XServer::XServer(Milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int number = FirstCandidateDisplay();
  for (int attempt = 0; attempt < kDisplayAttempts && display_.empty(); ++attempt, ++number) {
    if (!DisplayLooksFree(number)) continue;
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    // Another server may take the number first; then this one fails and
    // the next number is tried.
    if (StartOn(number, left)) display_ = ":" + std::to_string(number);
  }
}

bool XServer::StartOn(int number, Milliseconds limit) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  // Only the write end is inherited, under a number of its own.
  fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
  const int inheritedWriteEnd = fcntl(pipeEnds[1], F_DUPFD, 100);
  close(pipeEnds[1]);
  server_ = ChildProcess({"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(inheritedWriteEnd),
                          "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"},
                         LaunchOptions{});
  close(inheritedWriteEnd);
  // The number comes back once the server accepts connections.
  const std::string written = server_.started() ? ReadDisplayNumber(pipeEnds[0], limit) : std::string();
  close(pipeEnds[0]);
  if (written != std::to_string(number)) {
    server_.Stop();
    return false;
  }
  return true;
}

XServer::~XServer() { server_.Stop(); }

bool XServer::ToolsInstalled() {
  return ProgramOnPath("Xvfb") && ProgramOnPath("xdotool") && ProgramOnPath("import");
}
