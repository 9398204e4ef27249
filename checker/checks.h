#pragma once
#include <string>

#include "checker/finding.h"
#include "checker/loaded_project.h"

// The checks of a loaded project, each adding what it finds to the report.
// Those that look for files named in the settings resolve them from the
// process's current folder, as the player does; `folderShown` is how the
// findings name that folder.

// Loading runs cut short, missing pictures of menus in use, picture sizes.
void CheckPictures(const LoadedProject& project, CheckReport& report);
// Rectangle values, rectangles that cannot be hit, outside the picture or
// overlapping.
void CheckHotspotRects(const LoadedProject& project, CheckReport& report);
// Go-to-menu numbers, programs and documents to run, quit flags, menus no
// click reaches.
void CheckActions(const LoadedProject& project, const std::string& folderShown, CheckReport& report);
// The title, the three sounds and the clips.
void CheckSoundsAndClips(const LoadedProject& project, const std::string& folderShown, CheckReport& report);
// The window placement and the keys setting: words the player does not
// know, which it takes for the defaults; an idle return that is no number
// or longer than the player waits.
void CheckKioskSettings(const LoadedProject& project, CheckReport& report);
// The settings file itself, and what it stores where the player never
// looks: menus it does not read, menus above 40, positions above 50.
void CheckStoredSections(const LoadedProject& project, CheckReport& report);

// The part of a finding's message that says which folder a name was
// looked up from.
std::string LookedUpFrom(const std::string& folderShown);
// Why the player reads no settings beyond the project's lastReadMenu().
std::string UnreadMenusReason(const LoadedProject& project);
