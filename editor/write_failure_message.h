#pragma once
#include <string>

#include "common/write_failure.h"

// What the author is told when the settings file could not be written:
// the file's path and the reason in plain words. `failure` is the
// settings' lastWriteFailure().
std::string WriteFailureMessage(const std::string& path, const WriteFailure& failure);
