#pragma once
#include <cstddef>
#include <string>

// How many characters a text holds, as a user counts them against a length
// limit: code points when the bytes are valid UTF-8, otherwise one
// character per byte (a single-byte code page such as Windows-1252).
std::size_t TextLength(const std::string& text);
