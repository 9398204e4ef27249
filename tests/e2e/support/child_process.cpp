/*
 * Starts programs for the end-to-end tests, either as a ChildProcess that the test watches and
 * stops or as a RunTool call that waits and returns what was printed. Both go through Spawn, which
 * prepares arguments and environment, forks, and learns over a close-on-exec pipe whether exec
 * succeeded. A pid of -1 stands for a program that did not start. Each child has to be reaped
 * exactly once, because its pid may be reused afterwards; ChildProcess records this in `ended_`.
 */
#include "tests/e2e/support/child_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// How long Stop lets a program close by itself after SIGTERM before it sends SIGKILL.
constexpr Milliseconds kTermGrace(2000);

// Everything exec needs, made before fork: the child may only call
// async-signal-safe functions.
struct ExecImage {
  std::string path;
  std::vector<std::string> argumentTexts;
  std::vector<std::string> environmentTexts;
  // These point into the text vectors above. Moving the image keeps them valid; copying it would
  // leave them pointing into the original.
  std::vector<char*> arguments;
  std::vector<char*> environment;
};

// A name with a slash is returned unchecked, so a missing file shows up only when exec fails. An
// empty result means that no folder on PATH has the program.
std::string ResolveProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t begin = 0;
  while (begin <= folders.size()) {
    // Without a further colon `end` is the length of the text, and the step past it ends the loop.
    // In "/usr/bin:/bin" the folders span 0 to 8 and 9 to 13, then `begin` is 14.
    const std::size_t end = std::min(folders.find(':', begin), folders.size());
    const std::string candidate = folders.substr(begin, end - begin) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    begin = end + 1;
  }
  return {};
}

// An entry without '=' is its own name, which lets a bare name match a variable.
std::string VariableName(const std::string& entry) { return entry.substr(0, entry.find('=')); }

bool Overridden(const std::string& entry, const std::vector<std::string>& overrides) {
  const std::string name = VariableName(entry);
  for (const std::string& other : overrides) {
    if (VariableName(other) == name) return true;
  }
  return false;
}

// The caller's entries win over the defaults, and both win over the inherited environment. A bare
// name such as "PULSE_SERVER" removes the variable: it blocks the inherited value but is not
// passed on itself. Given together with "PULSE_SERVER=x", only the latter reaches the program.
ExecImage MakeExecImage(const std::vector<std::string>& argv, const LaunchOptions& options) {
  ExecImage image;
  image.path = argv.empty() ? std::string() : ResolveProgram(argv[0]);
  image.argumentTexts = argv;
  std::vector<std::string> overrides = options.environment;
  std::vector<std::string> defaults = {
      "DISPLAY=" + options.display,
      // A platform chosen for offscreen tests would keep the program off the X server.
      "QT_QPA_PLATFORM=xcb",
      // The programs paint without OpenGL; Xvfb's software GL driver is unloaded
      // at exit with allocations the leak checker can no longer name.
      "QT_XCB_GL_INTEGRATION=none",
  };
  for (const std::string& entry : defaults) {
    if (!Overridden(entry, overrides)) overrides.push_back(entry);
  }
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!Overridden(*entry, overrides)) image.environmentTexts.emplace_back(*entry);
  }
  for (const std::string& entry : overrides) {
    if (entry.find('=') != std::string::npos) image.environmentTexts.push_back(entry);
  }
  // Pointers are taken only once the texts are complete, since a growing vector may move its
  // strings.
  for (std::string& text : image.argumentTexts) image.arguments.push_back(text.data());
  image.arguments.push_back(nullptr);
  for (std::string& text : image.environmentTexts) image.environment.push_back(text.data());
  image.environment.push_back(nullptr);
  return image;
}

// In the child: never outlive the test, then become the program. Exec
// failures go back through `report`, which closes itself on a good exec.
[[noreturn]] void BecomeProgram(const ExecImage& image, const LaunchOptions& options, int report, int output) {
  // The setting survives exec. The signal is sent when the thread that forked ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The copy made by dup2 does not inherit close-on-exec, so it stays open in the program while
  // the pipe's own descriptors close.
  if (output >= 0) dup2(output, STDOUT_FILENO);
  // Comes after the pipe, so a file takes over standard output when both are given. It is opened
  // before chdir, so a relative name counts from the test's folder.
  if (!options.outputFile.empty()) {
    const int file = open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (file >= 0) {
      dup2(file, STDOUT_FILENO);
      dup2(file, STDERR_FILENO);
    }
  }
  if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) {
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    // _exit skips the exit handlers and stdio buffers that the child inherited from the test.
    _exit(127);
  }
  execve(image.path.c_str(), image.arguments.data(), image.environment.data());
  // Reached only when execve failed. The error number is saved before write can change it.
  const int error = errno;
  (void)!write(report, &error, sizeof error);
  _exit(127);
}

// Forks and execs; -1 when the program could not be started.
pid_t Spawn(const std::vector<std::string>& argv, const LaunchOptions& options, int output) {
  const ExecImage image = MakeExecImage(argv, options);
  if (image.path.empty()) return -1;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) BecomeProgram(image, options, report[1], output);
  // The parent must drop its own write end, or the read below would never see the end of the pipe.
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return -1;
  }
  int error = 0;
  ssize_t got;
  // Blocks until exec closes the child's end (0 bytes, success) or an error number arrives.
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got > 0) {
    // The failed child is already exiting; waiting for it leaves no zombie.
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const LaunchOptions& options)
    : pid_(Spawn(argv, options, -1)) {}

ChildProcess::~ChildProcess() { Stop(); }

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), ended_(other.ended_), exitStatus_(other.exitStatus_) {
  // The moved-from object no longer owns the child, so its destructor does not stop it.
  other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far is stopped first, as its pid is about to be overwritten.
    Stop();
    pid_ = other.pid_;
    ended_ = other.ended_;
    exitStatus_ = other.exitStatus_;
    other.pid_ = -1;
  }
  return *this;
}

void ChildProcess::Reap(int status) {
  ended_ = true;
  // After death by a signal no exit status is stored, so WaitForExit returns nothing although the
  // program has ended.
  if (WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
}

bool ChildProcess::running() {
  if (!started() || ended_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) Reap(status);
  return !ended_;
}

// Does not stop a program that is still running at the limit; that is left to Stop.
std::optional<int> ChildProcess::WaitForExit(Milliseconds limit) {
  WaitUntil([this] { return !running(); }, limit, Milliseconds(10));
  return ended_ ? exitStatus_ : std::nullopt;
}

void ChildProcess::Stop() {
  // The running() call also reaps a child that ended unnoticed, so no signal goes to a pid that
  // was already given back.
  if (!started() || !running()) return;
  kill(pid_, SIGTERM);
  if (WaitUntil([this] { return !running(); }, kTermGrace, Milliseconds(10))) return;
  kill(pid_, SIGKILL);
  int status = 0;
  if (waitpid(pid_, &status, 0) == pid_) Reap(status);
}

// One deadline covers both reading and exit. Returns standard output only for exit status 0; an
// empty text is still a success.
std::optional<std::string> RunTool(const std::vector<std::string>& argv, const LaunchOptions& options,
                                   Milliseconds limit) {
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = Spawn(argv, options, output[1]);
  close(output[1]);
  if (pid < 0) {
    close(output[0]);
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string text;
  bool open = true;
  while (open) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wanted{output[0], POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check, which ends the loop.
    if (poll(&wanted, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[65536];
    const ssize_t got = read(output[0], buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      open = false;
    }
  }
  close(output[0]);
  int status = 0;
  // End of output does not mean that the tool has exited, so the remaining time is spent waiting
  // for that.
  const bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; },
                               std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now()),
                               Milliseconds(5));
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

bool ProgramOnPath(const std::string& name) { return !ResolveProgram(name).empty(); }
