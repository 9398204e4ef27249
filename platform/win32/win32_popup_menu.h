#pragma once
#include <windows.h>

#include <vector>

#include "base/geometry.h"
#include "platform/resource_types.h"

// Shows popup `submenu` of `menu` at a point of the screen (the system's
// pixels) over `owner`, as TrackPopupMenu with TPM_RIGHTBUTTON does, and
// returns the chosen command id, or 0 when nothing was chosen. Commands are
// ticked or greyed as `states` says.
int RunPopupMenu(HWND owner, const MenuResource* menu, int submenu, Point screenPoint,
                 const std::vector<MenuItemState>& states);
