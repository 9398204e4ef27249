#include "editor/pack_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/start_environment.h"

namespace {

std::vector<char*> CStrings(std::vector<std::string>& texts) {
  std::vector<char*> strings;
  for (std::string& text : texts) strings.push_back(text.data());
  strings.push_back(nullptr);
  return strings;
}

class PosixPackProcess : public PackProcess {
 public:
  PosixPackProcess(pid_t child, int output) : child_(child), output_(output) {}
  ~PosixPackProcess() override {
    if (!status_) {
      Interrupt();
      int status = 0;
      while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    if (output_ >= 0) ::close(output_);
  }

  std::vector<std::string> TakeLines() override {
    Read();
    std::vector<std::string> lines;
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      lines.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 1);
    }
    if (output_ < 0 && !pending_.empty()) {
      lines.push_back(pending_);
      pending_.clear();
    }
    return lines;
  }

  void Interrupt() override {
    if (!status_) ::kill(child_, SIGTERM);
  }

  std::optional<int> Ended() override {
    if (status_) return status_;
    if (output_ >= 0 || !pending_.empty()) return std::nullopt;
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) != child_) return std::nullopt;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }

 private:
  // What is there to read, without waiting; the end of the stream closes it.
  void Read() {
    while (output_ >= 0) {
      char buffer[4096];
      const ssize_t got = ::read(output_, buffer, sizeof buffer);
      if (got > 0) {
        pending_.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        ::close(output_);
        output_ = -1;
      } else if (errno == EAGAIN) {
        return;
      }
    }
  }

  pid_t child_;
  int output_;
  std::string pending_;
  std::optional<int> status_;
};

}  // namespace

std::unique_ptr<PackProcess> PackProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
  // Everything exec needs, made before fork: in a program with threads the
  // child may only call what is safe in a signal handler.
  std::vector<std::string> argumentTexts{program};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environmentTexts = StartEnvironment();
  std::vector<char*> argv = CStrings(argumentTexts);
  std::vector<char*> environment = CStrings(environmentTexts);
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return nullptr;
  const pid_t child = ::fork();
  if (child == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int input = ::open("/dev/null", O_RDONLY);
    if (input >= 0) ::dup2(input, STDIN_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(output[1], STDERR_FILENO);
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execve(argv[0], argv.data(), environment.data());
    ::_exit(127);
  }
  ::close(output[1]);
  if (child < 0) {
    ::close(output[0]);
    return nullptr;
  }
  ::fcntl(output[0], F_SETFL, O_NONBLOCK);
  return std::make_unique<PosixPackProcess>(child, output[0]);
}
