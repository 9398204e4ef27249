#include "platform/program_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/file_names.h"
#include "platform/program_file.h"
#include "platform/start_environment.h"

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  return (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 && ::access(path.c_str(), X_OK) == 0;
}

// A vector of C strings over `texts` for execve, built before fork: the
// child of a program with threads may call only async-signal-safe
// functions, so no allocation happens after the fork.
std::vector<char*> CStringVector(const std::vector<std::string>& texts) {
  std::vector<char*> vector;
  vector.reserve(texts.size() + 1);
  for (const std::string& text : texts) vector.push_back(const_cast<char*>(text.c_str()));
  vector.push_back(nullptr);
  return vector;
}

[[noreturn]] void ReportErrorAndExit(int errorPipe, int error) {
  [[maybe_unused]] const ssize_t written = ::write(errorPipe, &error, sizeof error);
  ::_exit(127);
}

// Runs in the grandchild: a session of its own, stdin from /dev/null, no
// inherited descriptors beyond 0..2, no blocked signals, the environment the
// user started the program with. Reports the errno
// of a failed exec through `errorPipe` and never returns.
[[noreturn]] void ExecuteDetached(char* const* argv, char* const* environment, int errorPipe) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const int input = ::open("/dev/null", O_RDONLY);
  if (input >= 0 && input != STDIN_FILENO) {
    ::dup2(input, STDIN_FILENO);
    ::close(input);
  }
  // The error pipe already closes on exec; so will everything else above 2.
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  ::execve(argv[0], argv, environment);
  ReportErrorAndExit(errorPipe, errno);
}

// The errno the grandchild sent, or 0 when the pipe closed by a successful exec.
int ReadExecError(int errorPipe) {
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(errorPipe, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

std::optional<LaunchTarget> FindProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  const std::string folders = path;
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    const std::string candidate = ResolveFileNameIn(folder, name);
    if (IsExecutableFile(candidate)) return LaunchTarget{LaunchKind::Program, candidate};
  }
  return std::nullopt;
}

bool StartProgram(const std::string& path, const std::vector<std::string>& arguments) {
  const std::optional<std::vector<std::string>> command = ProgramCommandLine(path, arguments);
  if (!command) return false;
  const std::vector<char*> argv = CStringVector(*command);
  const std::vector<char*> environment = CStringVector(StartEnvironment());
  int errorPipe[2];
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) return false;

  // Fork twice: the middle child exits at once and is reaped here, so the
  // program is adopted by init and never becomes a zombie of ours, and no
  // SIGCHLD handling of anyone else is disturbed.
  const pid_t middle = ::fork();
  if (middle == 0) {
    ::close(errorPipe[0]);
    ::setsid();
    const pid_t program = ::fork();
    if (program == 0) ExecuteDetached(argv.data(), environment.data(), errorPipe[1]);
    if (program < 0) ReportErrorAndExit(errorPipe[1], errno);
    ::_exit(0);
  }
  ::close(errorPipe[1]);
  if (middle < 0) {
    ::close(errorPipe[0]);
    return false;
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  const int execError = ReadExecError(errorPipe[0]);
  ::close(errorPipe[0]);
  return execError == 0;
}
