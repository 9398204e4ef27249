#pragma once
#include <windows.h>

#include <string_view>

// Writes all the bytes to the file at its position.
[[nodiscard]] bool WriteAllBytes(HANDLE file, std::string_view bytes);
