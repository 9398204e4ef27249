#include "platform/qt/qt_quiet_console.h"

#include <QLoggingCategory>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>

namespace {

// Multimedia's sound-server back end writes these through the default
// category, where the programs' own messages go as well.
constexpr const char* kChatterPrefixes[] = {"PulseAudioService:", "No audio device detected"};

QtMessageHandler previousHandler = nullptr;

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg && IsLibraryChatter(context.category ? context.category : "", message)) return;
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

bool IsLibraryChatter(std::string_view category, const QString& message) {
  if (category.starts_with("qt.multimedia")) return true;
  if (category != "default") return false;
  for (const char* prefix : kChatterPrefixes) {
    if (message.startsWith(QLatin1String(prefix))) return true;
  }
  return false;
}

void QuietenConsole() {
  if (const char* verbose = std::getenv(kVerboseVariable); verbose != nullptr && std::strcmp(verbose, "1") == 0) return;
  // Rules set here yield to the user's QT_LOGGING_RULES.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false"));
  previousHandler = qInstallMessageHandler(FilterMessage);
}
