#pragma once
#include <string>

// The volume label of a disc image, from the project's title: ISO 9660
// allows upper-case letters, digits and '_', 32 of them. Letters are
// upper-cased (accented Latin letters lose their accents, "ß" becomes
// "SS"), every run of other characters becomes one '_', and the label is
// cut to 32 without a '_' at either end. A title that leaves nothing gives
// "MENU". The title is UTF-8, or Windows-1252 where it is no valid UTF-8.
std::string VolumeLabel(const std::string& title);

inline constexpr std::size_t kVolumeLabelLength = 32;
