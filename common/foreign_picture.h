#pragma once
// Pictures the author has that the player does not read: PNG and JPEG
// files lying where a menu's BMP should be, under its name with their own
// extension or under the BMP's name itself. The editor makes BMPs of them;
// the checker names them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

enum class ForeignFormat { Png, Jpeg };

// "PNG", "JPEG".
const char* ForeignFormatName(ForeignFormat format);

// The format the first bytes of a file show; none for any other file.
std::optional<ForeignFormat> ForeignFormatOf(std::span<const std::uint8_t> fileStart);
// The same for a file by its path; none when it cannot be read.
std::optional<ForeignFormat> ForeignFormatOfFile(const std::string& path);

// A PNG or JPEG picture in the folder of `bmpPath` named as the BMP with
// ".png", ".jpg" or ".jpeg" instead of ".bmp", the whole name in any letter
// case ("Menu3H.PNG" for "menu3h.bmp"), that holds such a picture: its path.
std::optional<std::string> ForeignPictureFor(const std::string& bmpPath);
