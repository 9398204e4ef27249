#pragma once
#include <optional>
#include <string>
#include <vector>

// The environment the user started the program with. It is taken once, first
// thing in main, before the program adds settings of its own for its
// libraries, so that programs and documents started from a menu see the
// user's environment and nothing of the program's runtime.

// The variable through which a starter script hands in the path of the file
// the user started, when the program runs under an explicitly started loader
// (so that /proc/self/exe names the loader, not the program).
inline constexpr const char* kStartedAsVariable = "MENURUN_STARTED_AS";

// Removes the hand-in variable from the environment and keeps a copy of what
// remains. Later calls do nothing.
void CaptureStartEnvironment();

// "NAME=value" entries as captured; captured now if that has not happened yet.
[[nodiscard]] const std::vector<std::string>& StartEnvironment();

// The file the user started, as handed in by a starter script; no value when
// the program was started directly.
[[nodiscard]] const std::optional<std::string>& StartedAsFile();
