#pragma once
// The demo's "menurun.ini", as the editor would have written it.
#include <string>

#include "tools/demo_layout.h"

// Profile file text with CR LF line ends.
std::string DemoSettingsText(const DemoProject& project);
