// Popup menus from menu resources.
#include <QMenu>

#include "platform/qt/qt_popup_menu.h"
#include "tests/qt/support/qt_test_platform.h"

namespace {

MenuResource Fixture() {
  return MenuResource{130,
                      {MenuItem{0,
                                "hello",
                                {MenuItem{},
                                 MenuItem{32772, "Clear", {}},
                                 MenuItem{},
                                 MenuItem{0, "More", {MenuItem{501, "Inner \x80", {}}}},
                                 MenuItem{32773, "Close", {}}}}}};
}

// The item texts of a menu, "-" for a separator, ">" before a submenu.
std::vector<std::string> Items(const QMenu& menu) {
  std::vector<std::string> items;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator())
      items.push_back("-");
    else if (action->menu())
      items.push_back(">" + action->text().toStdString());
    else
      items.push_back(action->text().toStdString() + " " + std::to_string(action->data().toInt()));
  }
  return items;
}

TEST(PopupMenuTest, MenuHoldsTheItemsInOrder) {
  const MenuResource resource = Fixture();
  std::unique_ptr<QMenu> menu = CreatePopupMenu(resource.popups[0]);
  EXPECT_EQ(Items(*menu), (std::vector<std::string>{"-", "Clear 32772", "-", ">More", "Close 32773"}));
  const QMenu* inner = menu->actions()[3]->menu();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(Items(*inner), (std::vector<std::string>{"Inner \xE2\x82\xAC 501"}));
}

// Picks the popup's items with the keyboard once it shows.
void ChooseWithKeys(std::vector<Qt::Key> keys) {
  QTimer::singleShot(0, [keys] {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) {
      ADD_FAILURE() << "no popup is open";
      return;
    }
    for (Qt::Key key : keys) QTest::keyClick(popup, key);
  });
}

TEST(PopupMenuTest, ReturnsTheChosenCommand) {
  const MenuResource resource = Fixture();
  ChooseWithKeys({Qt::Key_Down, Qt::Key_Return});
  EXPECT_EQ(RunPopupMenu(&resource, 0, QPoint(40, 30)), 32772);
  ChooseWithKeys({Qt::Key_Up, Qt::Key_Return});
  EXPECT_EQ(RunPopupMenu(&resource, 0, QPoint(40, 30)), 32773);
}

TEST(PopupMenuTest, NothingChosenReturnsZero) {
  const MenuResource resource = Fixture();
  ChooseWithKeys({Qt::Key_Escape});
  EXPECT_EQ(RunPopupMenu(&resource, 0, QPoint(40, 30)), 0);
}

TEST(PopupMenuTest, MissingMenuOrPopupShowsNothing) {
  const MenuResource resource = Fixture();
  EXPECT_EQ(RunPopupMenu(nullptr, 0, QPoint()), 0);
  EXPECT_EQ(RunPopupMenu(&resource, 1, QPoint()), 0);
  EXPECT_EQ(RunPopupMenu(&resource, -1, QPoint()), 0);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The state of the moment over the resource: a setting that is on ticked,
// a command with nothing to do greyed and passed over by the keys.
TEST(PopupMenuTest, CommandsAreTickedAndGreyedAsAsked) {
  const MenuResource resource{130,
                              {MenuItem{0,
                                        "",
                                        {MenuItem{1, "Undo\tCtrl+Z", {}}, MenuItem{2, "Redo\tCtrl+Y", {}},
                                         MenuItem{3, "Show Hotspots\tH", {}}}}}};
  const std::vector<MenuItemState> states = {{.id = 2, .enabled = false}, {.id = 3, .checked = true}};
  std::unique_ptr<QMenu> menu = CreatePopupMenu(resource.popups[0], states);
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_FALSE(actions[0]->isChecked());
  EXPECT_FALSE(actions[1]->isEnabled());
  EXPECT_TRUE(actions[2]->isCheckable());
  EXPECT_TRUE(actions[2]->isChecked());

  // From Undo one step down passes over the greyed Redo.
  ChooseWithKeys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
  EXPECT_EQ(RunPopupMenu(&resource, 0, QPoint(40, 30), states), 3);
}

}  // namespace
