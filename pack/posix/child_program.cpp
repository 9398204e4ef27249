#include "pack/child_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <initializer_list>
#include <string_view>

#include "pack/cancel_request.h"

namespace {

// Both ends of a pipe, closed when it goes.
class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_.data(), O_CLOEXEC) != 0) ends_ = {-1, -1};
  }
  ~Pipe() {
    CloseReading();
    CloseWriting();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool made() const { return ends_[0] >= 0; }
  int reading() const { return ends_[0]; }
  int writing() const { return ends_[1]; }
  void CloseReading() { Close(ends_[0]); }
  void CloseWriting() { Close(ends_[1]); }

 private:
  static void Close(int& end) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  std::array<int, 2> ends_{-1, -1};
};

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void ExecChild(char** arguments, char** environment, const Pipe& output, const Pipe& errors,
                            const Pipe& report) {
  ::dup2(output.writing(), STDOUT_FILENO);
  ::dup2(errors.writing(), STDERR_FILENO);
  const int input = ::open("/dev/null", O_RDONLY);
  if (input >= 0) ::dup2(input, STDIN_FILENO);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::sigaction(signal, &fallback, nullptr);
  ::execvpe(arguments[0], arguments, environment);
  // Tell the parent why; the pipe closes by itself when exec works.
  const int reason = errno;
  [[maybe_unused]] const ssize_t written = ::write(report.writing(), &reason, sizeof reason);
  ::_exit(127);
}

// Reads what is there; false at the end of the stream.
bool ReadSome(int descriptor, std::string& into) {
  char buffer[65536];
  const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  return got < 0 && errno == EINTR;
}

}  // namespace

ChildOutcome RunChildProgram(const std::vector<std::string>& command) {
  ChildOutcome outcome;
  if (command.empty()) return outcome;
  std::vector<std::string> texts = command;
  std::vector<char*> arguments;
  for (std::string& text : texts) arguments.push_back(text.data());
  arguments.push_back(nullptr);

  Pipe output;
  Pipe errors;
  Pipe report;
  if (!output.made() || !errors.made() || !report.made()) return outcome;
  // Made before fork, so that the child needs no allocation.
  std::vector<std::string> variables{"LC_ALL=C"};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::string_view(*variable).starts_with("LC_ALL=")) continue;
    variables.emplace_back(*variable);
  }
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) ExecChild(arguments.data(), environment.data(), output, errors, report);
  if (child < 0) return outcome;
  output.CloseWriting();
  errors.CloseWriting();
  report.CloseWriting();

  int reason = 0;
  ssize_t reported = 0;
  do {
    reported = ::read(report.reading(), &reason, sizeof reason);
  } while (reported < 0 && errno == EINTR);
  bool cancelled = false;
  std::array<pollfd, 2> streams{pollfd{output.reading(), POLLIN, 0}, pollfd{errors.reading(), POLLIN, 0}};
  while (streams[0].fd >= 0 || streams[1].fd >= 0) {
    if (!cancelled && CancelRequest() != 0) {
      ::kill(child, SIGTERM);
      cancelled = true;
    }
    if (::poll(streams.data(), streams.size(), 100) <= 0) continue;
    for (std::size_t index = 0; index < streams.size(); ++index) {
      if (streams[index].fd < 0 || streams[index].revents == 0) continue;
      if (!ReadSome(streams[index].fd, index == 0 ? outcome.output : outcome.errors)) streams[index].fd = -1;
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (reported == static_cast<ssize_t>(sizeof reason)) {
    outcome.end = reason == ENOENT ? ChildEnd::NotFound : ChildEnd::Failed;
  } else if (cancelled || CancelRequest() != 0) {
    outcome.end = ChildEnd::Cancelled;
  } else if (WIFEXITED(status)) {
    outcome.end = ChildEnd::Exited;
    outcome.status = WEXITSTATUS(status);
  }
  return outcome;
}
