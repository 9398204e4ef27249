#pragma once
#include <string>
#include <string_view>

// The programs' byte texts (UTF-8 where valid, else Windows-1252) for the
// wide Windows API, and wide texts back as UTF-8.
std::wstring WideText(std::string_view text);
std::string ByteText(std::wstring_view text);
