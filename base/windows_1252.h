#pragma once
#include <string>
#include <string_view>

// The single-byte code page that texts written on Windows use when they are
// not UTF-8.

// The code point of one byte: Latin-1 but for 0x80 to 0x9F. The five bytes
// the code page leaves open keep their own code points, as Windows itself
// converts them.
char32_t Windows1252CodePoint(unsigned char byte);

// The bytes read as Windows-1252, written as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);
