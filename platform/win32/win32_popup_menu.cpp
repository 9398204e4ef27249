#include "platform/win32/win32_popup_menu.h"

#include <memory>
#include <type_traits>

#include "platform/win32/core/wide_path.h"

namespace {

struct MenuDeleter {
  void operator()(HMENU menu) const { ::DestroyMenu(menu); }
};
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

UINT StateFlags(int id, const std::vector<MenuItemState>& states) {
  UINT flags = 0;
  for (const MenuItemState& state : states) {
    if (state.id != id) continue;
    if (state.checked) flags |= MF_CHECKED;
    if (!state.enabled) flags |= MF_GRAYED;
  }
  return flags;
}

void AddItems(HMENU menu, const std::vector<MenuItem>& items, const std::vector<MenuItemState>& states) {
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) {
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item.items.empty()) {
      // The submenu belongs to its parent from here on and dies with it.
      HMENU submenu = ::CreatePopupMenu();
      if (!submenu) continue;
      AddItems(submenu, item.items, states);
      ::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), WidePath(item.text).c_str());
    } else {
      ::AppendMenuW(menu, MF_STRING | StateFlags(item.id, states), static_cast<UINT_PTR>(static_cast<unsigned>(item.id)),
                    WidePath(item.text).c_str());
    }
  }
}

}  // namespace

int RunPopupMenu(HWND owner, const MenuResource* menu, int submenu, Point screenPoint,
                 const std::vector<MenuItemState>& states) {
  if (!menu || submenu < 0 || static_cast<std::size_t>(submenu) >= menu->popups.size()) return 0;
  const OwnedMenu popup(::CreatePopupMenu());
  if (!popup) return 0;
  AddItems(popup.get(), menu->popups[static_cast<std::size_t>(submenu)].items, states);
  // The owner must be the foreground window, or the menu would not close
  // when the user clicks elsewhere.
  if (owner) ::SetForegroundWindow(owner);
  // The choice is returned rather than sent, so that the caller decides
  // where the command goes (the programs dispatch it themselves).
  const BOOL chosen = ::TrackPopupMenu(popup.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                       screenPoint.x, screenPoint.y, 0, owner, nullptr);
  if (owner) ::PostMessageW(owner, WM_NULL, 0, 0);
  return static_cast<int>(chosen);
}
