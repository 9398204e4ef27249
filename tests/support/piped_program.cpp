#include "tests/support/piped_program.h"

#include <utility>

std::optional<std::string> PipedProgram::ReadLine() {
  for (;;) {
    const std::size_t end = buffered_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      if (line.ends_with('\r')) line.pop_back();
      return line;
    }
    char block[256];
    const std::size_t count = ReadSome(block, sizeof block);
    if (count == 0) return std::nullopt;
    buffered_.append(block, count);
  }
}

std::string PipedProgram::ReadAll() {
  char block[4096];
  for (std::size_t count; (count = ReadSome(block, sizeof block)) > 0;) buffered_.append(block, count);
  return std::exchange(buffered_, {});
}

std::string ProgramFileName(const std::string& stem) { return stem + ThisProgram().extension().string(); }
