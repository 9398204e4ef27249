#include "platform/win32/win32_modal_owner.h"

HWND ModalOwner() {
  HWND active = ::GetActiveWindow();
  return active && ::IsWindowVisible(active) ? active : nullptr;
}
