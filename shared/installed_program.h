#pragma once
#include <string>

// A program installed with the system's programs: its folder holds no
// project, so the editor asks for one and the player looks in the current
// folder.

// Whether the program's own folder is an installed program folder rather
// than a project: it holds neither the start-up picture nor menu 1's
// pictures, and it cannot be written or has the installed data folder
// beside it (an administrator can write the system's program folder).
bool IsInstalledProgramFolder(const std::string& modulePath);
