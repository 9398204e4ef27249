#include "platform/qt/qt_file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>

#include "platform/qt/qt_activation.h"
#include "platform/qt/text_codec.h"

QString ConvertFileFilter(const std::string& filter) {
  const QStringList parts = DecodeText(filter).split(QLatin1Char('|'));
  QStringList filters;
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
    QString description = parts[index].trimmed();
    const QStringList patterns = parts[index + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (description.isEmpty() && patterns.isEmpty()) break;  // the closing "||"
    if (patterns.isEmpty()) continue;
    QStringList trimmed;
    for (const QString& pattern : patterns) trimmed.append(pattern.trimmed());
    const QString patternText = trimmed.join(QLatin1Char(' '));
    description.remove(trailingPatterns);
    if (description.isEmpty()) description = patternText;
    filters.append(description + QStringLiteral(" (") + patternText + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

namespace {

// Runs the dialog modally over the program's windows; what was chosen, or
// nothing when it was cancelled.
std::optional<QFileInfo> RunFileDialog(QFileDialog& dialog) {
  dialog.setWindowModality(Qt::ApplicationModal);
  RestoreActivation restore;
  ActivateWhenShown(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QFileInfo(chosen.front());
}

std::string EncodedPath(const QFileInfo& file) { return QFile::encodeName(file.absoluteFilePath()).toStdString(); }

}  // namespace

std::optional<std::string> QtFileDialogs::AskOpenFileName(const OpenFileRequest& request) {
  QFileDialog dialog(QApplication::activeModalWidget(), QString(), QDir::currentPath(),
                     ConvertFileFilter(request.filter));
  // Qt's own dialog, set before anything else, as Qt asks.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode((request.flags & kOpenFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(DecodeText(request.defaultExtension));
  if (!request.initialName.empty()) dialog.selectFile(QFile::decodeName(request.initialName.c_str()));
  const std::optional<QFileInfo> file = RunFileDialog(dialog);
  if (!file) return std::nullopt;
  QDir::setCurrent(file->absolutePath());
  return EncodedPath(*file);
}

std::optional<std::string> QtFileDialogs::GetExistingFolder(const std::string& title) {
  QFileDialog dialog(QApplication::activeModalWidget(), DecodeText(title), QDir::currentPath());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  const std::optional<QFileInfo> folder = RunFileDialog(dialog);
  if (!folder) return std::nullopt;
  return EncodedPath(*folder);
}
