#pragma once
#include <string>

// What assistive technology calls a hotspot, from its action and quit
// text: the file name of the program or document without its folders,
// "Menu N" for a menu it goes to, "Quit" for an empty action that quits.
// Empty for a hotspot that does nothing a name could tell (an empty action
// that stays, a menu number outside 1..40).
std::string HotspotName(const std::string& action, const std::string& quitText);
