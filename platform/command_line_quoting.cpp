#include "platform/command_line_quoting.h"

#include <cstddef>

namespace {

void AppendQuoted(std::string& line, const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
    line += argument;
    return;
  }
  line += '"';
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes stand for themselves unless a quote follows them.
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');
  line += '"';
}

}  // namespace

std::string QuotedCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    if (index == 0) {
      line += '"' + arguments.front() + '"';
      continue;
    }
    line += ' ';
    AppendQuoted(line, arguments[index]);
  }
  return line;
}
