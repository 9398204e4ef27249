#pragma once
#include <string>
#include <string_view>

// A byte string as a JSON string literal, quotes included. Texts from the
// settings file are in the Windows ANSI code page: a text that is valid
// UTF-8 is taken as such, any other is read as Windows-1252, so that the
// document is always valid UTF-8 JSON.
std::string JsonString(std::string_view bytes);
