#include "platform/qt/qt_shell_launcher.h"

#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <string>
#include <vector>

#include "platform/program_launch.h"
#include "platform/qt/qt_local_file.h"

namespace {

// The desktop's openers, tried in turn: each is started as every program
// is, with the user's own environment and descriptors 0 to 2 only, so
// nothing of the player (its runtime's search paths, its sockets, its sound
// server's shared memory) reaches the program that opens the document.
// Qt's own opener is not used: what it starts inherits the player's
// descriptors.
struct DesktopOpener {
  const char* program;
  const char* command;  // an argument before the file's, or null
};

constexpr DesktopOpener kDesktopOpeners[] = {{"xdg-open", nullptr}, {"gio", "open"}};

void OpenWithDesktop(const LaunchTarget& target) {
  const QUrl url = target.kind == LaunchKind::Url ? QUrl(QString::fromStdString(target.path)) : LocalFileUrl(target.path);
  for (const DesktopOpener& opener : kDesktopOpeners) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(opener.program));
    if (path.isEmpty()) continue;
    std::vector<std::string> arguments;
    if (opener.command) arguments.emplace_back(opener.command);
    arguments.push_back(url.toEncoded().toStdString());
    if (StartProgram(QFile::encodeName(path).toStdString(), arguments)) return;
  }
}

}  // namespace

// The show command has no meaning for a program started here.
void QtShellLauncher::ShellExecuteFile(const std::string& operation, const std::string& file,
                                   const std::optional<std::string>& parameters, int /*showCommand*/) {
  try {
    if (const std::optional<LaunchTarget> document = StartProgramOrFindDocument(operation, file, parameters))
      OpenWithDesktop(*document);
  } catch (...) {
    // The launcher reports nothing, and nothing it meets may end the player.
  }
}
