#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The windowing platform the programs run on. Placing a window at a given
// spot, as the player does, needs X: on a Wayland desktop the programs run
// on X11 (XWayland) unless QT_QPA_PLATFORM asks for a platform plugin that
// is installed.

// The entry of `requested` (QT_QPA_PLATFORM's form: "name[:options]",
// several separated by ';') whose plugin lies in one of `pluginFolders`
// (folders of platform plugins, files "libqNAME.so" or "libqNAME-*.so"),
// as given; no value when none is, and the programs use X11.
std::optional<std::string> RequestedPlatform(std::string_view requested, const std::vector<std::string>& pluginFolders);

// The folders Qt takes platform plugins from: QT_QPA_PLATFORM_PLUGIN_PATH
// and "platforms" in each of Qt's library paths.
std::vector<std::string> PlatformPluginFolders();

// Why no X server can be reached through DISPLAY ("DISPLAY is not set",
// "cannot open the X display \":9\""); no value when one answers.
std::optional<std::string> MissingXServer();
