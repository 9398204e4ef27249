// The programs' own templates and context menu, built by the real window
// system.
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/qt/qt_popup_menu.h"
#include "resources/resources.h"
#include "tests/qt/support/qt_test_platform.h"

namespace {

QRect Converted(const ControlTemplate& control) {
  return QRect(DialogUnitsToPixelsX(control.x), DialogUnitsToPixelsY(control.y), DialogUnitsToPixelsX(control.width),
               DialogUnitsToPixelsY(control.height));
}

class ResourceTemplateTest : public ::testing::TestWithParam<int> {
 protected:
  Platform& platform = QtTestEnvironment::Platform().platform();
};

TEST_P(ResourceTemplateTest, EveryControlIdSitsAtItsConvertedPosition) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(GetParam());
  ASSERT_NE(dialogTemplate, nullptr);
  Dialog dialog(platform, GetParam());
  QtDialogHost& host = QtHost(dialog);
  EXPECT_EQ(host.window().windowTitle().toStdString(), dialogTemplate->caption);
  EXPECT_EQ(host.GetClientRect(), (Rect{0, 0, DialogUnitsToPixelsX(dialogTemplate->width),
                                        DialogUnitsToPixelsY(dialogTemplate->height)}));
  int framed = 0;
  for (const ControlTemplate& control : dialogTemplate->controls) {
    if (control.kind == ControlKind::GroupBox) ++framed;
    if (control.id == -1) continue;
    SCOPED_TRACE(control.id);
    QWidget* widget = host.Control(control.id);
    ASSERT_NE(widget, nullptr);
    const QRect expected = Converted(control);
    EXPECT_EQ(widget->pos(), expected.topLeft());
    EXPECT_EQ(widget->width(), expected.width());
    if (control.kind != ControlKind::DropDownList) {
      EXPECT_EQ(widget->height(), expected.height());
    }
    // No frame of the template covers a control: clicks reach each one.
    EXPECT_EQ(host.window().childAt(widget->geometry().center()), widget);
  }
  EXPECT_EQ(host.window().findChildren<QGroupBox*>().size(), framed);
}

INSTANTIATE_TEST_SUITE_P(EditorDialogs, ResourceTemplateTest,
                         ::testing::Values(IDD_HIGHLIGHT_ACTIONS, IDD_TITLE_SOUNDS, IDD_AVI_PROPERTIES));

TEST(ResourceTemplatesTest, VideoDialogHasTwoExclusiveRadioGroups) {
  Dialog dialog(QtTestEnvironment::Platform().platform(), IDD_AVI_PROPERTIES);
  RunModalWith(dialog, [](QtDialogHost& host) {
    const std::vector<int> placement = {IDC_ALIGN_TOP, IDC_ALIGN_LEFT, IDC_ALIGN_CENTER, IDC_ALIGN_RIGHT,
                                        IDC_ALIGN_BOTTOM};
    const std::vector<int> style = {IDC_STYLE_STOP, IDC_STYLE_PAUSE, IDC_STYLE_CONTINUE};
    host.SetCheck(IDC_STYLE_PAUSE, 1);
    host.SetCheck(IDC_ALIGN_CENTER, 1);
    for (int id : placement) {
      QTest::mouseClick(host.Control(id), Qt::LeftButton);
      for (int other : placement) EXPECT_EQ(host.GetCheck(other), other == id ? 1 : 0) << id << " " << other;
      EXPECT_EQ(host.GetCheck(IDC_STYLE_PAUSE), 1);
    }
    QTest::mouseClick(host.Control(IDC_STYLE_CONTINUE), Qt::LeftButton);
    for (int other : style) EXPECT_EQ(host.GetCheck(other), other == IDC_STYLE_CONTINUE ? 1 : 0);
    EXPECT_EQ(host.GetCheck(IDC_ALIGN_BOTTOM), 1);
    EXPECT_EQ(host.GetCheck(IDC_PLAY_BAR), 0);
  });
}

TEST(ResourceTemplatesTest, HighlightDialogOpensWithTheFocusOnTheEdit) {
  Dialog dialog(QtTestEnvironment::Platform().platform(), IDD_HIGHLIGHT_ACTIONS);
  RunModalWith(dialog, [](QtDialogHost& host) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == host.Control(IDC_EXECUTABLE); }));
    auto* list = qobject_cast<QComboBox*>(host.Control(IDC_GOTO_MENU));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isEditable());
  });
}

TEST(ResourceTemplatesTest, TheGoToListOpensAsADropDownOfTheTemplatesHeightThatScrolls) {
  Dialog dialog(QtTestEnvironment::Platform().platform(), IDD_HIGHLIGHT_ACTIONS);
  RunModalWith(dialog, [](QtDialogHost& host) {
    for (int menu = 1; menu <= 40; ++menu) host.AppendListEntry(IDC_GOTO_MENU, "menu" + std::to_string(menu));
    auto* list = qobject_cast<QComboBox*>(host.Control(IDC_GOTO_MENU));
    ASSERT_NE(list, nullptr);
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    // The template gives the list 48 dialog units with its field; a column
    // of all forty entries would be many times that.
    const int templateHeight = DialogUnitsToPixelsY(48);
    EXPECT_LE(view->window()->height(), templateHeight) << "the open list is a column of every entry";
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0) << "the open list does not scroll";
    list->hidePopup();
  });
}

TEST(ResourceTemplatesTest, MainWindowHasNoControlsAndAMinimiseButton) {
  Dialog dialog(QtTestEnvironment::Platform().platform(), IDD_MAIN_WINDOW);
  QtDialogHost& host = QtHost(dialog);
  EXPECT_TRUE(host.window().findChildren<QWidget*>().isEmpty());
  EXPECT_TRUE(host.window().windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(host.window().windowTitle(), "autorun");
}

TEST(ResourceTemplatesTest, ContextMenuOffersTheEditorsCommands) {
  const MenuResource* menu = FindMenuResource(IDR_CONTEXT_MENU);
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->popups.empty());
  std::unique_ptr<QMenu> popup = CreatePopupMenu(menu->popups[0]);
  std::vector<int> ids;
  for (const QAction* action : popup->actions())
    if (!action->isSeparator()) ids.push_back(action->data().toInt());
  EXPECT_EQ(ids, (std::vector<int>{ID_CLEAR, ID_CONFIGURE_TITLE_SOUNDS, ID_CONFIGURE_AVI, ID_OPEN_MENU1,
                                   ID_OPEN_NEXT, ID_OPEN_SPECIFIC, ID_CLOSE, ID_UNDO, ID_REDO, ID_SHOW_HOTSPOTS,
                                   ID_TRY_IN_PLAYER, ID_MAKE_HAND_ON_COPY}));

  // Through the host, as the editor asks for it: the third command.
  Dialog dialog(QtTestEnvironment::Platform().platform(), IDD_MAIN_WINDOW);
  QTimer::singleShot(0, [] {
    if (QWidget* shown = QApplication::activePopupWidget())
      for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(shown, key);
  });
  EXPECT_EQ(dialog.host().TrackPopupMenu(IDR_CONTEXT_MENU, 0, Point{50, 40}, {}), ID_CONFIGURE_AVI);
  EXPECT_EQ(dialog.host().TrackPopupMenu(IDR_CONTEXT_MENU + 1, 0, Point{50, 40}, {}), 0);
}

}  // namespace
