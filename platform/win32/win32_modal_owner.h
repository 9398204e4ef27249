#pragma once
#include <windows.h>

// The window a message box or file dialog of the programs goes over: the
// active window of this thread (the running dialog), or none.
HWND ModalOwner();
