#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The command line every program shares: --help and --version, the options
// of its own, and at most one folder (a program may take more operands).
// It is read before any window system starts, so asking for help or the
// version never opens a window.

struct CommandLineSyntax {
  std::string_view program;  // the name the version line and messages show
  std::string_view usage;    // the whole help text, beginning "Usage: "
  std::vector<std::string_view> options;  // accepted besides --help and --version
  // Options that take a value, given as "--name VALUE" or "--name=VALUE".
  std::vector<std::string_view> valueOptions = {};
  std::size_t operandLimit = 1;
  std::string_view tooManyOperands = "only one folder can be given";
};

struct ProgramArguments {
  std::vector<std::string> options;   // the accepted options given, in order
  std::vector<std::string> operands;  // everything else, "--" ends the options; at most operandLimit
  // The value options given, in order, as {name, value}.
  std::vector<std::pair<std::string, std::string>> values = {};
};

inline constexpr int kCommandLineHandled = 0;  // --help or --version answered
inline constexpr int kCommandLineMisused = 2;  // usage printed to standard error

// `arguments` without the program's name. The command line to run with, or
// the exit status when the program ends here: help and version are printed
// to `out`, a misuse with the usage text to `errors`.
std::variant<ProgramArguments, int> ReadCommandLine(const CommandLineSyntax& syntax,
                                                    const std::vector<std::string>& arguments, std::ostream& out,
                                                    std::ostream& errors);

// "PROGRAM VERSION", the package's version.
std::string VersionLine(std::string_view program);
