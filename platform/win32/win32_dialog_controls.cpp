#include "platform/win32/win32_dialog_controls.h"

#include <string>
#include <vector>

#include "platform/win32/core/wide_path.h"

namespace {

constexpr int kClassNameRoom = 32;

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  return std::wstring(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

}  // namespace

HWND Win32DialogControls::Control(int id) const { return dialog_ ? ::GetDlgItem(dialog_, id) : nullptr; }

HWND Win32DialogControls::ControlOfClass(int id, const wchar_t* className) const {
  HWND control = Control(id);
  if (!control) return nullptr;
  wchar_t name[kClassNameRoom] = {};
  ::GetClassNameW(control, name, kClassNameRoom);
  return ::lstrcmpiW(name, className) == 0 ? control : nullptr;
}

std::string Win32DialogControls::GetItemText(int id) {
  HWND control = Control(id);
  return control ? Utf8FromWide(WindowText(control)) : std::string();
}

void Win32DialogControls::SetItemText(int id, const std::string& text) {
  // A choose-only list shows its selection, not a text of its own.
  if (!Control(id) || ControlOfClass(id, L"ComboBox")) return;
  ::SetWindowTextW(Control(id), WidePath(text).c_str());
}

void Win32DialogControls::LimitText(int id, int maxChars) {
  if (HWND edit = ControlOfClass(id, L"Edit"))
    ::SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(maxChars > 0 ? maxChars : 0), 0);
}

int Win32DialogControls::GetCheck(int id) {
  HWND button = ControlOfClass(id, L"Button");
  return button && ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void Win32DialogControls::SetCheck(int id, int state) {
  if (HWND button = ControlOfClass(id, L"Button"))
    ::SendMessageW(button, BM_SETCHECK, state != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32DialogControls::AppendListEntry(int id, const std::string& text) {
  if (HWND list = ControlOfClass(id, L"ComboBox")) {
    const std::wstring wide = WidePath(text);
    ::SendMessageW(list, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
  }
}

std::string Win32DialogControls::GetListSelectionText(int id) {
  HWND list = ControlOfClass(id, L"ComboBox");
  if (!list) return {};
  const LRESULT selected = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) return {};
  const LRESULT length = ::SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length == CB_ERR || length < 0) return {};
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  const LRESULT copied =
      ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  if (copied == CB_ERR || copied < 0) return {};
  return Utf8FromWide(std::wstring(text.data(), static_cast<std::size_t>(copied)));
}

void Win32DialogControls::SetListSelection(int id, int index) {
  HWND list = ControlOfClass(id, L"ComboBox");
  if (!list) return;
  const LRESULT count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
  const WPARAM chosen = index >= 0 && index < count ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1);
  ::SendMessageW(list, CB_SETCURSEL, chosen, 0);
}

void Win32DialogControls::FocusAndSelectAll(int id) {
  HWND control = Control(id);
  if (!control) return;
  // The dialog manager's own way to move the focus, which also updates the
  // default button.
  ::SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  if (ControlOfClass(id, L"Edit")) ::SendMessageW(control, EM_SETSEL, 0, -1);
}
