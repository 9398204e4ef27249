#pragma once
// Names and texts of ours at the wide-character API of Windows. Every
// file name the core hands to Windows becomes UTF-16 here, so that a
// project made on either system opens the same files on both.
#include <string>
#include <string_view>

// A name as a project stores it or as the system gave it: valid UTF-8 (a
// surrogate in its three-byte form included, as Utf8FromWide writes one)
// is read as UTF-8, anything else as Windows-1252 throughout, as the Linux
// programs read such a name.
[[nodiscard]] std::wstring WidePath(std::string_view name);

// A wide text of the system (a name, a message) as UTF-8; a surrogate
// without its partner in its three-byte form, so that WidePath gives back
// the very same code units.
[[nodiscard]] std::string Utf8FromWide(std::wstring_view text);
