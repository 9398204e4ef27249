#pragma once
#include <optional>
#include <string>

#include "platform/system_info.h"

// The folder whose project the player shows: the one named on the command
// line, else the program's own; for a player installed with the system's
// programs (shared/installed_program.h), the current folder when it holds
// menu1.bmp or menurun.ini. None for an installed player started in a
// folder without a project, which has nothing to show.
std::optional<std::string> PlayerProjectFolder(SystemInfo& system);

// What the player prints then, naming the current folder.
std::string NoProjectMessage();
