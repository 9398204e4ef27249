// Controls built from the templates by the system's dialog manager: where
// the dialog units put them, their classes and styles, the dialog's font,
// and the dialog's reach to them through DialogControls.
#include <gtest/gtest.h>

#include <string>

#include "resources/resources.h"
#include "tests/support/case_name.h"
#include "tests/win32/support/scripted_dialog.h"

namespace {

std::wstring ClassOf(HWND control) {
  wchar_t name[32] = {};
  ::GetClassNameW(control, name, 32);
  return name;
}

const wchar_t* ExpectedClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit: return L"Edit";
    case ControlKind::StaticText: return L"Static";
    case ControlKind::DropDownList: return L"ComboBox";
    default: return L"Button";
  }
}

DWORD ExpectedType(ControlKind kind) {
  switch (kind) {
    case ControlKind::CheckBox: return BS_AUTOCHECKBOX;
    case ControlKind::RadioButton: return BS_AUTORADIOBUTTON;
    case ControlKind::PushButton: return BS_PUSHBUTTON;
    case ControlKind::DefPushButton: return BS_DEFPUSHBUTTON;
    case ControlKind::GroupBox: return BS_GROUPBOX;
    case ControlKind::DropDownList: return CBS_DROPDOWNLIST;
    default: return 0;
  }
}

class Win32ResourceTemplateTest : public ::testing::TestWithParam<int> {};

// Each control at its template position and of its template size, each
// converted through the dialog font's base units as the dialog manager
// converts them (MapDialogRect), of its class and with its styles; a
// drop-down list's height is its closed field's, not the template's.
TEST_P(Win32ResourceTemplateTest, EveryControlIsWhereAndWhatItsTemplateSays) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(GetParam());
  ASSERT_NE(dialogTemplate, nullptr);
  ScriptedDialog dialog(GetParam(), {[&](ScriptedDialog& d) {
    for (const ControlTemplate& control : dialogTemplate->controls) {
      if (control.id == -1) continue;
      SCOPED_TRACE(control.id);
      HWND child = ::GetDlgItem(d.window(), control.id);
      ASSERT_NE(child, nullptr);
      RECT place{control.x, control.y, control.width, control.height};
      ::MapDialogRect(d.window(), &place);
      RECT actual{};
      ::GetWindowRect(child, &actual);
      ::MapWindowPoints(nullptr, d.window(), reinterpret_cast<POINT*>(&actual), 2);
      EXPECT_EQ(actual.left, place.left);
      EXPECT_EQ(actual.top, place.top);
      EXPECT_EQ(actual.right - actual.left, place.right);
      if (control.kind != ControlKind::DropDownList) {
        EXPECT_EQ(actual.bottom - actual.top, place.bottom);
      }
      EXPECT_EQ(ClassOf(child), ExpectedClass(control.kind));
      const auto style = static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_STYLE));
      if (ExpectedType(control.kind) != 0) {
        EXPECT_EQ(style & 0xF, ExpectedType(control.kind));
      }
      EXPECT_EQ((style & WS_TABSTOP) != 0, (control.style & kControlTabStop) != 0);
      EXPECT_EQ((style & WS_GROUP) != 0, (control.style & kControlGroup) != 0);
      if (control.kind == ControlKind::Edit) {
        EXPECT_NE(style & ES_AUTOHSCROLL, 0u);
      }
      if (control.kind == ControlKind::DropDownList) {
        EXPECT_NE(style & CBS_SORT, 0u);
      }
    }
    d.EndDialog(kIdOk);
  }});
  EXPECT_EQ(dialog.DoModal(), kIdOk);
}

INSTANTIATE_TEST_SUITE_P(Templates, Win32ResourceTemplateTest,
                         ::testing::Values(IDD_HIGHLIGHT_ACTIONS, IDD_TITLE_SOUNDS, IDD_AVI_PROPERTIES));

TEST(Win32DialogControlsTest, TheDialogsFontIsTheTemplatesAtTheScreensResolution) {
  LOGFONTW font{};
  int dotsPerInch = 0;
  ScriptedDialog dialog(IDD_TITLE_SOUNDS, {[&](ScriptedDialog& d) {
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(d.window(), WM_GETFONT, 0, 0)), sizeof font, &font);
    HDC screen = ::GetDC(nullptr);
    dotsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    d.EndDialog(kIdOk);
  }});
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
  // 8 points: a character height of 8/72 inch.
  EXPECT_EQ(-font.lfHeight, ::MulDiv(8, dotsPerInch, 72));
}

TEST(Win32DialogControlsTest, TextsCrossTheWideInterfaceBothWays) {
  std::string utf8;
  std::string windows1252;
  ScriptedDialog dialog(kControlsTemplate, {[&](ScriptedDialog& d) {
    d.controls().SetItemText(kEditId, "Caf\xC3\xA9 \xE2\x82\xAC");
    utf8 = d.controls().GetItemText(kEditId);
    d.controls().SetItemText(kEditId, "Caf\xE9 \x80");
    windows1252 = d.controls().GetItemText(kEditId);
    d.EndDialog(kIdOk);
  }});
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC");
  // Read back as UTF-8: the same letters.
  EXPECT_EQ(windows1252, "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(Win32DialogControlsTest, RadioClicksAreExclusiveWithinTheirGroupAndSetCheckSetsOneButton) {
  std::vector<int> afterClick;
  std::vector<int> afterSetCheck;
  ScriptedDialog dialog(kControlsTemplate, {[&](ScriptedDialog& d) {
    DialogControls& controls = d.controls();
    controls.SetCheck(kSecondGroupRadioId, 1);
    ::SendMessageW(::GetDlgItem(d.window(), kFirstRadioId + 1), BM_CLICK, 0, 0);
    for (int id = kFirstRadioId; id <= kSecondGroupRadioId + 1; ++id) afterClick.push_back(controls.GetCheck(id));
    controls.SetCheck(kFirstRadioId, 1);
    for (int id = kFirstRadioId; id <= kSecondGroupRadioId + 1; ++id) afterSetCheck.push_back(controls.GetCheck(id));
    d.EndDialog(kIdOk);
  }});
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  // The click chose "Two" of the first group; the second group kept "Four".
  EXPECT_EQ(afterClick, (std::vector<int>{0, 1, 0, 1, 0}));
  // BM_SETCHECK leaves the group's other buttons alone.
  EXPECT_EQ(afterSetCheck, (std::vector<int>{1, 1, 0, 1, 0}));
}

TEST(Win32DialogControlsTest, TheListKeepsItsAppendOrderAndStartsWithoutSelection) {
  std::string before;
  std::string second;
  std::string none;
  ScriptedDialog dialog(kControlsTemplate, {[&](ScriptedDialog& d) {
    DialogControls& controls = d.controls();
    for (const char* entry : {"menu3", "menu1", "menu2"}) controls.AppendListEntry(kListId, entry);
    before = controls.GetListSelectionText(kListId);
    controls.SetListSelection(kListId, 1);
    second = controls.GetListSelectionText(kListId);
    controls.SetListSelection(kListId, 7);
    none = controls.GetListSelectionText(kListId);
    d.EndDialog(kIdOk);
  }});
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(before, "");
  EXPECT_EQ(second, "menu1");
  EXPECT_EQ(none, "");
}

TEST(Win32DialogControlsTest, FocusAndSelectAllSelectsTheWholeEdit) {
  DWORD start = 1;
  DWORD end = 0;
  bool focused = false;
  ScriptedDialog dialog(kControlsTemplate, {[&](ScriptedDialog& d) {
    d.controls().SetItemText(kEditId, "record.exe");
    d.controls().FocusAndSelectAll(kEditId);
    HWND edit = ::GetDlgItem(d.window(), kEditId);
    focused = ::GetFocus() == edit;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    d.EndDialog(kIdOk);
  }});
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_TRUE(focused);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 10u);
}

TEST(Win32DialogControlsTest, IdsOfNoControlReadAsEmpty) {
  std::string text = "unset";
  int check = -1;
  ScriptedDialog dialog(kControlsTemplate, {[&](ScriptedDialog& d) {
    d.controls().SetItemText(4242, "nothing");
    d.controls().SetCheck(4242, 1);
    d.controls().AppendListEntry(kEditId, "not a list");
    text = d.controls().GetItemText(4242);
    check = d.controls().GetCheck(kEditId);
    d.EndDialog(kIdOk);
  }});
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(text, "");
  EXPECT_EQ(check, 0);
}

}  // namespace
