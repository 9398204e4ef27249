#include "platform/qt/qt_platform_choice.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool PluginPresent(std::string_view name, const std::vector<std::string>& folders) {
  const std::string stem = "libq" + std::string(name);
  for (const std::string& folder : folders) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string file = it->path().filename().string();
      if (!file.starts_with(stem) || !file.ends_with(".so")) continue;
      const char next = file[stem.size()];
      if (next == '.' || next == '-') return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> RequestedPlatform(std::string_view requested,
                                             const std::vector<std::string>& pluginFolders) {
  for (const std::string_view entry : Split(requested, ';')) {
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (!name.empty() && PluginPresent(name, pluginFolders)) return std::string(entry);
  }
  return std::nullopt;
}

std::vector<std::string> PlatformPluginFolders() {
  std::vector<std::string> folders;
  if (const char* own = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"); own != nullptr && *own != '\0') {
    folders.emplace_back(own);
  }
  for (const QString& path : QCoreApplication::libraryPaths()) {
    folders.push_back((fs::path(QFile::encodeName(path).toStdString()) / "platforms").string());
  }
  return folders;
}

std::optional<std::string> MissingXServer() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return "DISPLAY is not set";
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return "cannot open the X display \"" + std::string(display) + "\"";
  return std::nullopt;
}
