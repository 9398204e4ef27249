#pragma once
#include <string_view>

// Writes all the bytes to the descriptor, going on after interruptions.
[[nodiscard]] bool WriteAllBytes(int descriptor, std::string_view bytes);
