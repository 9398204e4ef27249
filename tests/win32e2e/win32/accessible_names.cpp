// accessible_names.exe: what assistive technology reads of the client area
// of the programs' first window (the window class of platform/win32), one
// line per child: "name|role|left,top,width,height", role as the number
// Active Accessibility gives it; then "focus|N" when child N has the focus.
// Ends with status 1 when there is no such
// window or it hands out no accessible object.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>

int wmain() {
  if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  HWND window = ::FindWindowW(L"MenurunDialog", nullptr);
  IAccessible* client = nullptr;
  // __uuidof: oleacc's import library has an IID_IAccessible of its own that is no IID.
  if (!window || FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&client)))) {
    std::printf("no accessible client area\n");
    return 1;
  }
  long count = 0;
  client->get_accChildCount(&count);
  for (long index = 1; index <= count; ++index) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = index;
    BSTR name = nullptr;
    VARIANT role{};
    long left = 0, top = 0, width = 0, height = 0;
    client->get_accName(child, &name);
    client->get_accRole(child, &role);
    client->accLocation(&left, &top, &width, &height, child);
    // UTF-8, whatever the console's code page.
    char text[1024] = {};
    if (name) ::WideCharToMultiByte(CP_UTF8, 0, name, -1, text, sizeof text - 1, nullptr, nullptr);
    std::printf("%s|%ld|%ld,%ld,%ld,%ld\n", text, role.vt == VT_I4 ? role.lVal : 0L, left, top, width, height);
    ::SysFreeString(name);
  }
  VARIANT focus{};
  if (client->get_accFocus(&focus) == S_OK && focus.vt == VT_I4) std::printf("focus|%ld\n", focus.lVal);
  client->Release();
  ::CoUninitialize();
  return 0;
}
