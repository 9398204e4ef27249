#pragma once
#include <optional>
#include <string>

// Whether a stored rectangle value says what it means: exactly four
// decimal numbers within the 32-bit range, separated by commas, short
// enough for the player to read whole. The player's own reading
// (ParseHotspotRect) never fails; this tells where it had to guess.
// Returns why the value is not such a text, or nothing when it is.
std::optional<std::string> RectValueProblem(const std::string& text);
