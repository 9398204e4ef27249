#pragma once
#include <optional>
#include <string>

// How the player reads a hotspot's action text. The texts are byte strings;
// every comparison is exact and case-sensitive.

// A go-to-menu action: the first five bytes are exactly "_menu". A shorter
// text is never one; every other text (the empty one included) is a run
// action.
bool IsGoToMenuAction(const std::string& action);

// The menu number of a go-to-menu action: the last character when the text
// is six characters long, otherwise the last two, converted like the
// standard decimal conversion (leading white space, one optional sign,
// digits up to the first non-digit; no digits give 0). So "_menu123" gives
// 23 and "_menux" gives 0. Only 1..40 name a menu; the caller checks.
int GoToMenuNumber(const std::string& action);

// A run action's command line: the file is everything before the first
// blank, the parameters everything after it (possibly empty, further blanks
// kept). Without a blank there are no parameters at all.
struct CommandLine {
  std::string file;
  std::optional<std::string> parameters;
  friend bool operator==(const CommandLine&, const CommandLine&) = default;
};
CommandLine SplitCommandLine(const std::string& action);
