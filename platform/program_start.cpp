#include "platform/program_start.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <variant>
#include <vector>

#include "base/file_path.h"
#include "platform/process_environment.h"
#include "platform/command_line_arguments.h"

namespace fs = std::filesystem;

std::optional<std::string> EnterProgramFolder(const std::string& folder, std::string& problem) {
  std::error_code error;
  fs::path absolute = fs::absolute(SystemPath(folder), error);
  if (!error && !fs::is_directory(absolute, error) && !error) error = std::make_error_code(std::errc::not_a_directory);
  if (!error) fs::current_path(absolute, error);
  if (error) {
    problem = error.message();
    return std::nullopt;
  }
  // The entered folder with its "." and ".." resolved, as a shell started there would name it.
  const fs::path entered = fs::current_path(error);
  if (!error) absolute = entered;
  std::string text = NameOfPath(absolute);
  AnnounceCurrentFolder(text);
  const char separator = static_cast<char>(fs::path::preferred_separator);
  if (!text.ends_with(separator)) text += separator;
  return text;
}

ProgramStart StartFromCommandLine(const CommandLineSyntax& syntax, int argc, char** argv) {
  const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
  const std::variant<ProgramArguments, int> read = ReadCommandLine(syntax, arguments, std::cout, std::cerr);
  if (const int* status = std::get_if<int>(&read)) return {*status, std::nullopt};
  const ProgramArguments& line = std::get<ProgramArguments>(read);
  if (line.operands.empty()) return {};
  std::string problem;
  std::optional<std::string> folder = EnterProgramFolder(line.operands.front(), problem);
  if (!folder) {
    std::cerr << syntax.program << ": cannot open the folder " << line.operands.front() << ": " << problem << "\n";
    return {kCommandLineMisused, std::nullopt};
  }
  return {std::nullopt, std::move(folder)};
}
