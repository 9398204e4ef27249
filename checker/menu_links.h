#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/geometry.h"
#include "checker/loaded_project.h"

// How the menus of a project lead to one another, as the player's tables
// say after loading.

// A rectangle the pointer can be inside of: left < right and top < bottom.
bool CanBeHit(const Rect& rect);

// The number a go-to-menu action names, whether or not it is a menu; none
// for a run action.
std::optional<int> GoToTarget(const std::string& action);

// For each menu 1..40 some go-to-menu action of a read menu leads to, the
// menus whose hotspots lead there.
std::map<int, std::set<int>> MenusLedTo(const LoadedProject& project);

// The menus a user can reach from menu 1 by clicking hotspots that can be
// hit; menu 1 included.
std::set<int> ReachableMenus(const LoadedProject& project);
