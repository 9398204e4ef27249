#pragma once
// A file another program holds open without sharing it, as an editor or a
// virus scanner may: no other program may open it while the holder runs.
#include <optional>
#include <string>

#include "tests/support/piped_program.h"

// The holder, a child role of this test program, once it holds the file
// (until it is killed, at the latest when the object goes); nothing when it
// could not open it.
std::optional<PipedProgram> HoldWithoutSharing(const std::string& path);
