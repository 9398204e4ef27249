#include "tests/support/piped_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

struct PipedProgram::Process {
  pid_t pid = -1;
  int output = -1;  // the pipe's reading end
  bool ended = false;
  int status = 0;

  ~Process() {
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    ::close(output);
  }
  void Reap() {
    while (!ended) {
      if (::waitpid(pid, &status, 0) == pid || errno != EINTR) ended = true;
    }
  }
};

std::optional<PipedProgram> PipedProgram::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments) {
  // Everything exec needs is made before fork: the child may only call
  // async-signal-safe functions.
  std::vector<std::string> texts{program.string()};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(ends[1]);
  auto process = std::make_unique<Process>();
  process->pid = pid;
  process->output = ends[0];
  return PipedProgram(std::move(process));
}

PipedProgram::PipedProgram(std::unique_ptr<Process> process) : process_(std::move(process)) {}
PipedProgram::PipedProgram(PipedProgram&&) noexcept = default;
PipedProgram& PipedProgram::operator=(PipedProgram&&) noexcept = default;
PipedProgram::~PipedProgram() = default;

std::size_t PipedProgram::ReadSome(char* block, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(process_->output, block, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) return 0;
  }
}

bool PipedProgram::Kill() {
  if (process_->ended) return false;
  ::kill(process_->pid, SIGKILL);
  process_->Reap();
  return WIFSIGNALED(process_->status) && WTERMSIG(process_->status) == SIGKILL;
}

std::optional<int> PipedProgram::Wait() {
  process_->Reap();
  if (!WIFEXITED(process_->status)) return std::nullopt;
  return WEXITSTATUS(process_->status);
}

std::filesystem::path ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }
