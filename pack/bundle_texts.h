#pragma once
#include <string_view>

// The texts a hand-on copy carries, kept as files of their own in
// resources/bundle/ and compiled in by the build: "start.sh" (sourced by
// every starter), "starter.sh" (a program's starter, "@PROGRAM@" standing
// for its name), "autorun.sh", "fonts.conf", "menurun-bundle.txt" (the note
// to the receiver) and "windows.txt" (the note's part for Windows, when the
// copy carries the Windows programs). Empty for any other name.
std::string_view BundleText(std::string_view name);
