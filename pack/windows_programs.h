#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.h"
#include "pack/pack_plan.h"

// The Windows build's programs, which a copy carries beside the Linux
// starters where they are given or found, so that one folder, stick or
// disc serves both systems; with them an autorun.inf, through which
// Windows shows the menu when the disc is put in, and the note's part for
// Windows. Without them nothing of Windows goes into the copy.
inline constexpr const char* kWindowsPrograms[] = {"menurun.exe", "spotedit.exe", "menucheck.exe"};
inline constexpr char kAutorunInf[] = "autorun.inf";
// Where a system keeps them for the pack: this folder in the data folder.
inline constexpr char kWindowsFolder[] = "windows";

// The folder that holds the three programs: `given` (--windows), which
// must hold them, or else the data folder's "windows" folder when it holds
// them. No value when there is none.
Expected<std::optional<std::filesystem::path>, std::string> FindWindowsPrograms(
    const std::optional<std::filesystem::path>& given, const std::filesystem::path& dataFolder);

// The programs and autorun.inf, its label the project's title.
PackPlan WindowsFiles(const std::filesystem::path& folder, const std::string& title);

// autorun.inf: "open" and "icon" name menurun.exe, "label" is the title
// without control characters (left out when empty); in the ANSI code page
// for an ASCII title, else as UTF-16LE with its byte-order mark, which
// Windows reads as Unicode.
std::string AutorunInfText(const std::string& title);
