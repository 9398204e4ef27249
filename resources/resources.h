#pragma once
#include "platform/resource_types.h"

// The programs' resources, by id: dialog templates 102 (both main windows),
// 131, 132 and 133 (the editor's dialogs) and menu 130 (the editor's
// context menu). Null for an id that names none.
const DialogTemplate* FindDialogTemplate(int id);
const MenuResource* FindMenuResource(int id);

constexpr int IDR_MAINFRAME = 128;  // the programs' icon
