#include "checker/menu_check_command.h"

#include <optional>

#include "checker/check_text.h"
#include "checker/project_check.h"
#include "checker/report_output.h"

namespace {

const char kUsage[] =
    "usage: menucheck [--format=json] [--quiet] [FOLDER]\n"
    "Checks the picture-menu project in FOLDER (default: the current folder)\n"
    "as the player would read it when started there, and lists every fault.\n"
    "  --format=json  print the findings as one JSON document\n"
    "  --quiet        print only the counts\n"
    "Exit status: 0 no errors, 1 errors found, 2 the folder cannot be read\n"
    "or the command line is not understood.\n";

struct Options {
  bool json = false;
  bool quiet = false;
  bool help = false;
  std::string folder = ".";
};

// The options, or nothing with the reason in `problem`.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& problem) {
  Options options;
  bool folderGiven = false;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      options.help = true;
    } else if (!optionsEnded && argument == "--quiet") {
      options.quiet = true;
    } else if (!optionsEnded && (argument == "--format=json" || argument == "--format=text")) {
      options.json = argument == "--format=json";
    } else if (!optionsEnded && argument.starts_with("-") && argument != "-") {
      problem = "unknown option " + argument;
      return std::nullopt;
    } else if (folderGiven) {
      problem = "only one folder can be checked at a time";
      return std::nullopt;
    } else {
      options.folder = argument;
      folderGiven = true;
    }
  }
  return options;
}

}  // namespace

int RunMenuCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  std::string problem;
  const std::optional<Options> options = ParseOptions(arguments, problem);
  if (!options) {
    errors << "menucheck: " << problem << "\n" << kUsage;
    return kCheckCannotRead;
  }
  if (options->help) {
    out << kUsage;
    return kCheckClean;
  }
  const CheckResult result = CheckProject(options->folder);
  if (result.folderProblem) {
    errors << "menucheck: cannot read the folder " << Quoted(options->folder) << ": " << *result.folderProblem
           << "\n";
    return kCheckCannotRead;
  }
  if (options->json)
    out << JsonReport(result.report, options->folder, options->quiet);
  else
    out << TextReport(result.report, options->quiet);
  return result.report.errorCount() > 0 ? kCheckFoundErrors : kCheckClean;
}
