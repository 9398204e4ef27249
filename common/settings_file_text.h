#pragma once
// The settings file's bytes as the profile parser reads them. A file that
// starts with the UTF-16LE byte-order mark (FF FE), as Windows Notepad saves
// "Unicode" text, is read as UTF-16LE and written back in it, mark first,
// as the Windows profile functions do; every other file is its bytes, also
// one that starts with another mark (UTF-16BE, UTF-8), which those
// functions do not look for either.
#include <string>
#include <string_view>

struct SettingsFileForm {
  bool utf16 = false;
  std::string trailing;  // UTF-16LE: a last odd byte, written back as found
};

// The text of the file's bytes, and the form to write it back in.
std::string DecodeSettingsFile(std::string bytes, SettingsFileForm& form);

// The file's bytes for the text: only a UTF-16LE form needs converting, so
// for any other the text itself is to be written.
std::string EncodeSettingsFile(std::string_view text, const SettingsFileForm& form);
