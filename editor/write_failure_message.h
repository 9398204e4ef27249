#pragma once
#include <string>

// What the author is told when the settings file could not be written:
// the file's path and the reason in plain words. error is the settings'
// lastWriteError().
std::string WriteFailureMessage(const std::string& path, int error);
