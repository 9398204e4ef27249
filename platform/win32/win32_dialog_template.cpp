#include "platform/win32/win32_dialog_template.h"

#include <algorithm>
#include <limits>

#include "platform/win32/core/wide_path.h"

namespace {

// The predefined control classes by their atoms.
constexpr std::uint16_t kButtonClass = 0x0080;
constexpr std::uint16_t kEditClass = 0x0081;
constexpr std::uint16_t kStaticClass = 0x0082;
constexpr std::uint16_t kComboBoxClass = 0x0085;

std::uint16_t ClassAtom(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit: return kEditClass;
    case ControlKind::StaticText: return kStaticClass;
    case ControlKind::DropDownList: return kComboBoxClass;
    default: return kButtonClass;
  }
}

DWORD KindStyle(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::Edit:
      return ES_LEFT | ((control.style & kEditAutoHorizontalScroll) ? ES_AUTOHSCROLL : 0);
    case ControlKind::CheckBox: return BS_AUTOCHECKBOX;
    case ControlKind::RadioButton: return BS_AUTORADIOBUTTON;
    case ControlKind::PushButton: return BS_PUSHBUTTON;
    case ControlKind::DefPushButton: return BS_DEFPUSHBUTTON;
    case ControlKind::GroupBox: return BS_GROUPBOX;
    case ControlKind::StaticText: return SS_LEFT;
    case ControlKind::DropDownList:
      return CBS_DROPDOWNLIST | ((control.style & kComboSort) ? CBS_SORT : 0);
  }
  return 0;
}

// Template coordinates are dialog units, 16 bits wide in the system's form.
short DialogUnits(int value) {
  return static_cast<short>(std::clamp(value, 0, static_cast<int>(std::numeric_limits<short>::max())));
}

}  // namespace

DWORD DialogWindowStyle(const DialogTemplate& dialogTemplate) {
  const unsigned style = dialogTemplate.style;
  DWORD result = DS_SETFONT;
  if (style & kDialogModalFrame) result |= DS_MODALFRAME;
  if (style & kDialogPopup) result |= WS_POPUP;
  if (style & kDialogCaption) result |= WS_CAPTION;
  if (style & kDialogSystemMenu) result |= WS_SYSMENU;
  if (style & kDialogMinimizeBox) result |= WS_MINIMIZEBOX;
  // kDialogVisible is left out: the window shows once OnInitDialog has run.
  return result;
}

DWORD ControlWindowStyle(const ControlTemplate& control) {
  DWORD result = WS_CHILD | WS_VISIBLE | KindStyle(control);
  if (control.style & kControlTabStop) result |= WS_TABSTOP;
  if (control.style & kControlGroup) result |= WS_GROUP;
  if (control.style & kControlVerticalScroll) result |= WS_VSCROLL;
  if (control.style & kControlBorder) result |= WS_BORDER;
  return result;
}

Win32DialogTemplate::Win32DialogTemplate(const DialogTemplate& dialogTemplate, const wchar_t* className) {
  const std::size_t count = std::min<std::size_t>(dialogTemplate.controls.size(), std::numeric_limits<short>::max());
  DoubleWord(DialogWindowStyle(dialogTemplate));
  DoubleWord(0);  // extended style
  Word(static_cast<std::uint16_t>(count));
  Word(0);  // x
  Word(0);  // y
  Word(static_cast<std::uint16_t>(DialogUnits(dialogTemplate.width)));
  Word(static_cast<std::uint16_t>(DialogUnits(dialogTemplate.height)));
  Word(0);  // no menu
  Text(className);
  Text(WidePath(dialogTemplate.caption));
  Word(static_cast<std::uint16_t>(dialogTemplate.fontSize > 0 ? dialogTemplate.fontSize : 8));
  Text(WidePath(dialogTemplate.fontName.empty() ? std::string("MS Sans Serif") : dialogTemplate.fontName));
  for (std::size_t index = 0; index < count; ++index) {
    const ControlTemplate& control = dialogTemplate.controls[index];
    AlignToDoubleWord();
    DoubleWord(ControlWindowStyle(control));
    DoubleWord(0);
    Word(static_cast<std::uint16_t>(DialogUnits(control.x)));
    Word(static_cast<std::uint16_t>(DialogUnits(control.y)));
    Word(static_cast<std::uint16_t>(DialogUnits(control.width)));
    Word(static_cast<std::uint16_t>(DialogUnits(control.height)));
    // IDC_STATIC is -1, which the 16-bit id keeps as 0xFFFF.
    Word(static_cast<std::uint16_t>(control.id));
    Word(0xFFFF);
    Word(ClassAtom(control.kind));
    Text(WidePath(control.text));
    Word(0);  // no creation data
  }
}

void Win32DialogTemplate::DoubleWord(std::uint32_t value) {
  Word(static_cast<std::uint16_t>(value & 0xFFFF));
  Word(static_cast<std::uint16_t>(value >> 16));
}

void Win32DialogTemplate::Text(const std::wstring& text) {
  for (const wchar_t unit : text) Word(static_cast<std::uint16_t>(unit == 0 ? L' ' : unit));
  Word(0);
}

void Win32DialogTemplate::AlignToDoubleWord() {
  if (words_.size() % 2 != 0) Word(0);
}
