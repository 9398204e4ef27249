#include "platform/win32/win32_message_boxes.h"

#include <windows.h>

#include "platform/win32/win32_modal_owner.h"
#include "platform/win32/core/wide_path.h"

int Win32MessageBoxes::ShowMessageBox(const std::string& text, unsigned type) {
  const bool yesNo = (type & 0xF) == kMessageBoxYesNo;
  const UINT style = (yesNo ? MB_YESNO : MB_OK) | MB_ICONEXCLAMATION;
  const int answer = ::MessageBoxW(ModalOwner(), WidePath(text).c_str(), WidePath(programName_).c_str(), style);
  switch (answer) {
    case IDYES: return kIdYes;
    case IDNO: return kIdNo;
    case IDOK: return kIdOk;
    // No box could be shown: the answer that changes nothing.
    default: return yesNo ? kIdNo : kIdOk;
  }
}
