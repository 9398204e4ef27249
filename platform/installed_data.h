#pragma once
#include <string>

// Where an installed system keeps the programs' data (the editor's
// start-up picture): the data folder beside the program file's folder,
// ending in '/'. The build tells the layout (MENURUN_DATA_FROM_PROGRAM).
std::string InstalledDataFolder(const std::string& modulePath);
