// "Make Hand-on Copy…": the project handed on by menurun-pack, the same
// program an author runs on the command line, into a folder or an ISO
// image, with its progress in a dialog that can cancel it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file_names.h"
#include "base/file_path.h"
#include "editor/editor_dialog.h"
#include "editor/hand_on_copy_dialog.h"
#include "editor/pack_process.h"
#include "editor/pack_progress_dialog.h"
#include "platform/message_boxes.h"
#include "platform/program_launch.h"

namespace {

constexpr char kPackName[] = "menurun-pack";
// menurun-pack's exit statuses (its manual page): the project's errors
// stopped it; the destination holds an earlier copy.
constexpr int kPackDone = 0;
constexpr int kProjectErrors = 1;
constexpr int kEarlierCopy = 3;
// Lines of the pack's output a message shows at most.
constexpr std::size_t kShownLines = 20;

// The pack beside the editor (a build's folder, the system's programs),
// else on PATH.
std::optional<std::string> PackProgram(const std::string& modulePath) {
  const std::string beside = DirectoryOf(modulePath) + kPackName;
  std::error_code error;
  if (std::filesystem::is_regular_file(SystemPath(beside), error)) return beside;
  if (const std::optional<LaunchTarget> found = FindProgramOnPath(kPackName)) return found->path;
  return std::nullopt;
}

// The pack's lines for a message: without its name before each, and cut
// short when there are many (the command line prints them all).
std::string Told(const std::vector<std::string>& lines) {
  const std::string prefix = std::string(kPackName) + ": ";
  std::string text;
  for (std::size_t index = 0; index < lines.size() && index < kShownLines; ++index) {
    const std::string& line = lines[index];
    text += (text.empty() ? "" : "\n") + (line.starts_with(prefix) ? line.substr(prefix.size()) : line);
  }
  if (lines.size() > kShownLines) text += "\n(and " + std::to_string(lines.size() - kShownLines) + " lines more)";
  return text;
}

}  // namespace

void EditorDialog::MakeHandOnCopy() {
  MessageBoxes& messages = platform().messages;
  const std::optional<std::string> pack = PackProgram(modulePath);
  if (!pack) {
    messages.ShowMessageBox("There is no menurun-pack to make the copy with: " + DirectoryOf(modulePath) + kPackName +
                                " is not there, nor on the PATH.",
                            kMessageBoxOk);
    return;
  }
  std::string project = DirectoryOf(settingsPath);
  if (project.size() > 1 && project.back() == '/') project.pop_back();

  HandOnCopyDialog destination(platform(), this);
  destination.projectName = NameOfPath(SystemPath(project).filename());
  if (destination.DoModal() != kIdOk) return;

  std::vector<std::string> options{"--progress-lines"};
  while (true) {
    std::vector<std::string> arguments = options;
    if (destination.asImage)
      arguments.insert(arguments.end(), {"--iso", destination.destination, project});
    else
      arguments.insert(arguments.end(), {project, destination.destination});
    const std::unique_ptr<PackProcess> process = PackProcess::Start(*pack, arguments);
    if (!process) {
      messages.ShowMessageBox(*pack + " cannot be started.", kMessageBoxOk);
      return;
    }
    PackProgressDialog progress(platform(), this, *process);
    progress.DoModal();
    const int status = progress.status.value_or(-1);
    const std::string told = Told(progress.lines);
    if (progress.cancelled) {
      messages.ShowMessageBox("The hand-on copy was cancelled: what it had written is taken back.", kMessageBoxOk);
      return;
    }
    if (status == kEarlierCopy && options.size() == 1) {
      if (messages.ShowMessageBox(destination.destination + " holds an earlier hand-on copy. Replace it?",
                                  kMessageBoxYesNo) != kIdYes)
        return;
      options.push_back("--replace");
      continue;
    }
    if (status == kProjectErrors) {
      if (messages.ShowMessageBox("The project has errors, so no copy was made:\n" + told + "\n\nMake the copy anyway?",
                                  kMessageBoxYesNo) != kIdYes)
        return;
      options.push_back("--force");
      continue;
    }
    messages.ShowMessageBox(
        (status == kPackDone ? "The hand-on copy is made:\n" : "The hand-on copy could not be made:\n") + told,
        kMessageBoxOk);
    return;
  }
}
