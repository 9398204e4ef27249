#include "checker/menu_check_command.h"

#include <variant>

#include "checker/check_text.h"
#include "checker/project_check.h"
#include "checker/report_output.h"
#include "checker/terminal_text.h"
#include "platform/command_line.h"

namespace {

const char kUsage[] =
    "Usage: menucheck [--format=json] [--quiet] [FOLDER]\n"
    "Checks the picture-menu project in FOLDER (default: the current folder)\n"
    "as the player would read it when started there, and lists every fault.\n"
    "  --format=json  print the findings as one JSON document\n"
    "  --quiet        print only the counts\n"
    "  --help         print this text\n"
    "  --version      print the version\n"
    "Exit status: 0 no errors, 1 errors found, 2 the folder cannot be read\n"
    "or the command line is not understood.\n"
    "The findings explained: man menucheck\n";

const CommandLineSyntax kSyntax{"menucheck", kUsage, {"--quiet", "--format=json", "--format=text"}};

struct Options {
  bool json = false;
  bool quiet = false;
  std::string folder = ".";
};

Options OptionsOf(const ProgramArguments& line) {
  Options options;
  for (const std::string& option : line.options) {
    if (option == "--quiet")
      options.quiet = true;
    else
      options.json = option == "--format=json";
  }
  if (!line.operands.empty()) options.folder = line.operands.front();
  return options;
}

}  // namespace

int RunMenuCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  const std::variant<ProgramArguments, int> read = ReadCommandLine(kSyntax, arguments, out, errors);
  if (const int* status = std::get_if<int>(&read)) {
    return *status == kCommandLineHandled ? kCheckClean : kCheckCannotRead;
  }
  const Options options = OptionsOf(std::get<ProgramArguments>(read));
  const CheckResult result = CheckProject(options.folder);
  if (result.folderProblem) {
    errors << TerminalText("menucheck: cannot read the folder " + Quoted(options.folder) + ": " + *result.folderProblem)
           << "\n";
    return kCheckCannotRead;
  }
  if (options.json)
    out << JsonReport(result.report, options.folder, options.quiet);
  else
    out << TextReport(result.report, options.quiet);
  return result.report.errorCount() > 0 ? kCheckFoundErrors : kCheckClean;
}
