#pragma once
#include <string>
#include <vector>

#include "base/geometry.h"

// Pieces of the checker's messages.

// The text in double quotes, as stored.
std::string Quoted(const std::string& text);
// "menu 4", "menus 4 and 6", "menus 4, 5 and 6"; the numbers in order.
std::string MenuList(const std::vector<int>& menus);
// "menu 1", "menus 1 and 2", "menus 1 to 4".
std::string MenuRange(int first, int last);
// "10,20,110,60", the way the settings file stores it.
std::string RectText(const Rect& rect);

// What is wrong with a name from the root (or a drive) in a project that
// is handed on: it is found only where that path exists.
inline constexpr char kAbsolutePathTrouble[] =
    "an absolute path, which breaks on another machine: name it relative to the project's folder";
