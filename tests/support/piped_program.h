#pragma once
// A program that a test starts and talks to: its standard output comes back
// through a pipe, line by line; the test may kill it at any moment, as a
// crash or a power cut would end it. One implementation per system
// (tests/support/posix/, tests/support/win32/).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PipedProgram {
 public:
  // Starts `program` with `arguments` (UTF-8), its standard input and error
  // those of the test. Nothing when it could not be started.
  static std::optional<PipedProgram> Start(const std::filesystem::path& program,
                                           const std::vector<std::string>& arguments);
  PipedProgram(PipedProgram&&) noexcept;
  PipedProgram& operator=(PipedProgram&&) noexcept;
  // Kills a program still running.
  ~PipedProgram();

  // The next line of its output without the line end (LF or CRLF), waiting
  // for it; nothing once the output has ended.
  std::optional<std::string> ReadLine();
  // The rest of its output, byte for byte, waiting for its end.
  std::string ReadAll();
  // Kills it at once, without letting it clean up. True when it was still
  // running, so that the kill ended it.
  bool Kill();
  // Waits for its end: its exit status, or nothing when it was killed.
  std::optional<int> Wait();

  struct Process;

 private:
  explicit PipedProgram(std::unique_ptr<Process> process);
  // Some of the output, as it comes: the byte count, 0 at its end.
  std::size_t ReadSome(char* block, std::size_t size);

  std::unique_ptr<Process> process_;
  std::string buffered_;
};

// The test program that is running, as a file.
std::filesystem::path ThisProgram();
// A program's file name on this system, as this test program's is made:
// "menurun" on Linux, "menurun.exe" on Windows.
std::string ProgramFileName(const std::string& stem);
