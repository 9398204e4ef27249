#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Texts are byte strings: UTF-8 where they are valid UTF-8, otherwise
// written for a single-byte Windows code page.

// True when the bytes are well-formed UTF-8: no overlong forms, no
// surrogates, nothing above U+10FFFF, no truncated sequence.
[[nodiscard]] bool IsValidUtf8(std::string_view text);

// Appends the code point (up to U+10FFFF; a surrogate in its three-byte
// form) as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

// How many characters a text holds, as a user counts them against a length
// limit: code points of valid UTF-8, otherwise one character per byte.
std::size_t TextLength(std::string_view text);
