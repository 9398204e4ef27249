#pragma once
#include <filesystem>
#include <string>

#include "tests/support/bmp_writer.h"

// Lays out `prefix` as the package installs into it: the built `program`
// in bin/ and the start-up picture in share/menurun/spotedit.bmp. False
// when either could not be made.
bool InstallLikeThePackage(const std::filesystem::path& prefix, const std::string& program,
                           const BmpSpec& startupPicture);
