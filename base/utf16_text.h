#pragma once
#include <string>
#include <string_view>

// UTF-16LE, as Windows writes "Unicode" text files, to and from the
// program's texts (UTF-8 where valid, else Windows-1252).

// The code units as UTF-8. A surrogate without its partner is kept in the
// three-byte form UTF-8 would give it, so that Utf8ToUtf16Le gives back the
// very same code units; a last lone byte is dropped.
std::string Utf16LeToUtf8(std::string_view bytes);

// The text as UTF-16LE code units: UTF-8 sequences (surrogates in their
// three-byte form included) as their code points, any other byte as its
// Windows-1252 character.
std::string Utf8ToUtf16Le(std::string_view text);
