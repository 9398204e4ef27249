#pragma once
#include <string>
#include <vector>

// Windows hands a program one command line, which the program's C runtime
// (or CommandLineToArgvW) splits into arguments again. This writes the
// line that they split into exactly `arguments`: the first (the program's
// file) in quotes, as a program's name is read up to the next quote; each
// other argument as it is when it is not empty and holds no blank, tab,
// line break or quote, otherwise in quotes, with a backslash before each
// quote and the backslashes before a quote or the closing one doubled.
// Any other byte goes through as it is.
[[nodiscard]] std::string QuotedCommandLine(const std::vector<std::string>& arguments);
