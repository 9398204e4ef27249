#pragma once
#include <string>
#include <vector>

// Dialog templates and menus as plain data, in dialog units (MS Sans Serif
// 8: one horizontal unit is 1.5 px and one vertical unit 1.625 px at 96 dpi).

enum class ControlKind {
  Edit,
  CheckBox,       // automatic check box
  RadioButton,    // automatic radio button
  PushButton,
  DefPushButton,
  GroupBox,
  StaticText,
  DropDownList,   // combo box, choose only
};

enum ControlStyle : unsigned {
  kControlTabStop = 0x00010000,
  kControlGroup = 0x00020000,
  kControlVerticalScroll = 0x00200000,
  kControlBorder = 0x00800000,
  kEditAutoHorizontalScroll = 0x0080,
  kComboSort = 0x0100,
};

enum DialogStyle : unsigned {
  kDialogModalFrame = 0x80,
  kDialogPopup = 0x80000000,
  kDialogVisible = 0x10000000,
  kDialogCaption = 0x00C00000,
  kDialogSystemMenu = 0x00080000,
  kDialogMinimizeBox = 0x00020000,
};

struct ControlTemplate {
  int id = -1;  // -1: a control nobody addresses (IDC_STATIC)
  ControlKind kind = ControlKind::StaticText;
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;
  unsigned style = 0;
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  int width = 0, height = 0;
  std::string fontName;
  int fontSize = 0;
  unsigned style = 0;
  std::vector<ControlTemplate> controls;  // template order is the tab order
};

struct MenuItem {
  int id = 0;  // 0: separator (or a popup, when it has items)
  std::string text;
  std::vector<MenuItem> items;
  bool IsSeparator() const { return id == 0 && items.empty() && text.empty(); }
};

// How a command of a popup shows this time, beside its resource: ticked
// (a setting that is on), or greyed when it has nothing to do.
struct MenuItemState {
  int id = 0;
  bool checked = false;
  bool enabled = true;
};

struct MenuResource {
  int id = 0;
  std::vector<MenuItem> popups;  // the menu bar's items, each a popup
};

// A program's templates, menus and icon id, handed to the platform by the
// program's main. A finder gives null for an id that names nothing.
struct ProgramResources {
  const DialogTemplate* (*findDialogTemplate)(int id) = nullptr;
  const MenuResource* (*findMenuResource)(int id) = nullptr;
  int programIconId = 0;

  const DialogTemplate* dialogTemplate(int id) const { return findDialogTemplate ? findDialogTemplate(id) : nullptr; }
  const MenuResource* menuResource(int id) const { return findMenuResource ? findMenuResource(id) : nullptr; }
};

// Horizontal and vertical dialog units to pixels for MS Sans Serif 8.
inline int DialogUnitsToPixelsX(int units) { return units * 3 / 2; }
inline int DialogUnitsToPixelsY(int units) { return units * 13 / 8; }
