#pragma once
#include <string>
#include <string_view>

// A text of the project as the text report shows it: read as the JSON
// report reads it (valid UTF-8 as such, anything else as Windows-1252), with
// every control character written as an escape, so that no name or value
// can move the cursor, recolour or retitle the user's terminal. C0 controls
// and DEL become "\x1b", C1 controls "\u009b"; everything else, the
// backslashes of Windows names among it, stays as it is.
std::string TerminalText(std::string_view bytes);
