#include "platform/qt/qt_popup_menu.h"

#include <QMenu>

#include "platform/qt/qt_activation.h"
#include "platform/qt/text_codec.h"

namespace {

void AddItems(QMenu& menu, const std::vector<MenuItem>& items, const std::vector<MenuItemState>& states) {
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) {
      menu.addSeparator();
    } else if (!item.items.empty()) {
      // The submenu belongs to its parent menu and dies with it.
      QMenu* submenu = menu.addMenu(DecodeText(item.text));
      AddItems(*submenu, item.items, states);
    } else {
      QAction* action = menu.addAction(DecodeText(item.text));
      action->setData(item.id);
      for (const MenuItemState& state : states) {
        if (state.id != item.id) continue;
        action->setCheckable(state.checked);
        action->setChecked(state.checked);
        action->setEnabled(state.enabled);
      }
    }
  }
}

}  // namespace

std::unique_ptr<QMenu> CreatePopupMenu(const MenuItem& popup, const std::vector<MenuItemState>& states) {
  auto menu = std::make_unique<QMenu>(DecodeText(popup.text));
  AddItems(*menu, popup.items, states);
  return menu;
}

int RunPopupMenu(const MenuResource* menu, int submenu, QPoint screenPosition,
                 const std::vector<MenuItemState>& states) {
  if (!menu || submenu < 0 || static_cast<std::size_t>(submenu) >= menu->popups.size()) return 0;
  std::unique_ptr<QMenu> popup = CreatePopupMenu(menu->popups[static_cast<std::size_t>(submenu)], states);
  RestoreActivation restore;
  QAction* chosen = popup->exec(screenPosition);
  return chosen ? chosen->data().toInt() : 0;
}
