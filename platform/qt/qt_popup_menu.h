#pragma once
#include <QPoint>
#include <memory>
#include <vector>

#include "platform/resource_types.h"

class QMenu;

// A Qt menu with the items of one popup of a menu resource: separators,
// commands (their id in the action's data; a text after a tab shows as the
// command's key) and nested popups, ticked or greyed as `states` says.
std::unique_ptr<QMenu> CreatePopupMenu(const MenuItem& popup, const std::vector<MenuItemState>& states = {});

// Shows popup `submenu` of `menu` at a screen position and waits for the
// choice. Returns the chosen command id, or 0 when nothing was chosen or
// the menu or its popup does not exist.
int RunPopupMenu(const MenuResource* menu, int submenu, QPoint screenPosition,
                 const std::vector<MenuItemState>& states = {});
