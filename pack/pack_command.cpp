#include "pack/pack_command.h"

#include <memory>
#include <variant>

#include "platform/command_line.h"

namespace {

const char kUsage[] =
    "Usage: menurun-pack [--force] [--replace] [--iso FILE] [--windows FOLDER]\n"
    "                    [--progress-lines] PROJECT [DEST]\n"
    "Checks the picture-menu project in PROJECT as menucheck does and copies it\n"
    "with the programs and every library they need into DEST, a folder that must\n"
    "not exist or be empty, so that it plays on other Linux machines from a USB\n"
    "stick or a disc.\n"
    "  --force           pack a project with errors too (warnings never stop it)\n"
    "  --replace         empty DEST first when it holds an earlier pack and nothing\n"
    "                    else, or replace the image FILE of an earlier pack\n"
    "  --iso FILE        write the copy as an ISO 9660 image with Rock Ridge and\n"
    "                    Joliet names (DEST may then be left out); needs xorriso\n"
    "  --windows FOLDER  carry the Windows programs of FOLDER (menurun.exe,\n"
    "                    spotedit.exe, menucheck.exe) too, with an autorun.inf\n"
    "  --progress-lines  the progress as \"progress ...\" lines on standard output,\n"
    "                    for a program that shows it\n"
    "  --help            print this text\n"
    "  --version         print the version\n"
    "Exit status: 0 packed, 1 the project has errors, 2 the command line is not\n"
    "understood or PROJECT cannot be read, 3 DEST or FILE holds an earlier pack\n"
    "(--replace replaces it), 4 the copy cannot be made; 128 + the signal's number\n"
    "when interrupted, after what was written is taken back.\n";

const CommandLineSyntax kSyntax{"menurun-pack",     kUsage, {"--force", "--replace", "--progress-lines"},
                                {"--iso", "--windows"}, 2,      "give PROJECT and DEST, nothing more"};

}  // namespace

int RunPack(const std::vector<std::string>& arguments, const PackSources& sources, bool errorsIsTerminal,
            std::ostream& out, std::ostream& errors) {
  const std::variant<ProgramArguments, int> read = ReadCommandLine(kSyntax, arguments, out, errors);
  if (const int* status = std::get_if<int>(&read)) return *status == kCommandLineHandled ? kPackDone : kPackMisused;
  const ProgramArguments& line = std::get<ProgramArguments>(read);
  PackRequest request;
  bool progressLines = false;
  for (const std::string& option : line.options) {
    request.force = request.force || option == "--force";
    request.replace = request.replace || option == "--replace";
    progressLines = progressLines || option == "--progress-lines";
  }
  for (const auto& [name, value] : line.values) (name == "--iso" ? request.image : request.windows) = value;
  const std::size_t needed = request.image ? 1 : 2;
  if (line.operands.size() < needed || (request.image && request.image->empty())) {
    errors << "menurun-pack: give PROJECT and DEST (or --iso FILE and PROJECT)\n" << kUsage;
    return kPackMisused;
  }
  request.project = line.operands[0];
  if (line.operands.size() > 1) request.folder = line.operands[1];

  std::unique_ptr<ProgressReport> progress = progressLines     ? LineProgress(out)
                                             : errorsIsTerminal ? TerminalProgress(errors)
                                                                : NoProgress();
  return PackProject(request, sources, *progress, out, errors);
}
