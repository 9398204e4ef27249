#include "platform/command_line.h"

#include <algorithm>

#ifndef MENURUN_VERSION
#error "MENURUN_VERSION names the package's version; the build defines it"
#endif

namespace {

bool IsOption(const std::string& argument) { return argument.size() > 1 && argument.front() == '-'; }

int Misused(const CommandLineSyntax& syntax, const std::string& problem, std::ostream& errors) {
  errors << syntax.program << ": " << problem << "\n" << syntax.usage;
  return kCommandLineMisused;
}

}  // namespace

std::string VersionLine(std::string_view program) { return std::string(program) + " " + MENURUN_VERSION; }

std::variant<ProgramArguments, int> ReadCommandLine(const CommandLineSyntax& syntax,
                                                    const std::vector<std::string>& arguments, std::ostream& out,
                                                    std::ostream& errors) {
  ProgramArguments line;
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    const std::string name = argument.substr(0, argument.find('='));
    const bool takesValue =
        std::find(syntax.valueOptions.begin(), syntax.valueOptions.end(), name) != syntax.valueOptions.end();
    if (optionsEnded || !IsOption(argument)) {
      line.operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (takesValue && name != argument) {
      line.values.emplace_back(name, argument.substr(name.size() + 1));
    } else if (takesValue && index + 1 < arguments.size()) {
      line.values.emplace_back(name, arguments[++index]);
    } else if (takesValue) {
      return Misused(syntax, "the option " + name + " needs a value", errors);
    } else if (std::find(syntax.options.begin(), syntax.options.end(), argument) != syntax.options.end()) {
      line.options.push_back(argument);
    } else {
      return Misused(syntax, "unknown option " + argument, errors);
    }
  }
  // Help and version answer whatever else the line holds, as a user asking
  // for them expects.
  if (help) {
    out << syntax.usage;
    return kCommandLineHandled;
  }
  if (version) {
    out << VersionLine(syntax.program) << "\n";
    return kCommandLineHandled;
  }
  if (line.operands.size() > syntax.operandLimit) return Misused(syntax, std::string(syntax.tooManyOperands), errors);
  return line;
}
