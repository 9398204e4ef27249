// The floor of the Windows start-up benchmark: the least a Win32 program
// does to show one BMP file, a window with the player's kind of frame whose
// client area is the picture's size, painted with SetDIBitsToDevice.
//
//   minimal_win32_viewer.exe PICTURE.bmp
#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// The file's bytes after its file header: the bitmap header (with any
// colour table) and then the pixels, from `pixelOffset` on.
struct Picture {
  std::vector<unsigned char> bytes;
  std::size_t pixelOffset = 0;

  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
  int width() const { return info()->bmiHeader.biWidth; }
  int height() const { return info()->bmiHeader.biHeight < 0 ? -info()->bmiHeader.biHeight : info()->bmiHeader.biHeight; }
};

Picture picture;

bool ReadPicture(const wchar_t* name) {
  HANDLE file = ::CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  std::vector<unsigned char> bytes;
  DWORD read = 0;
  const bool ok = ::GetFileSizeEx(file, &size) && size.QuadPart > static_cast<LONGLONG>(sizeof(BITMAPFILEHEADER)) &&
                  size.QuadPart < (LONGLONG{1} << 30) &&
                  (bytes.resize(static_cast<std::size_t>(size.QuadPart)),
                   ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) &&
                  read == bytes.size();
  ::CloseHandle(file);
  if (!ok) return false;
  BITMAPFILEHEADER header;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.bfType != 0x4d42 || header.bfOffBits <= sizeof header || header.bfOffBits >= bytes.size() ||
      bytes.size() < sizeof header + sizeof(BITMAPINFOHEADER))
    return false;
  picture.bytes.assign(bytes.begin() + sizeof header, bytes.end());
  picture.pixelOffset = header.bfOffBits - sizeof header;
  return picture.width() > 0 && picture.height() > 0;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole client area
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(window, &paint);
      ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture.width()), static_cast<DWORD>(picture.height()), 0, 0,
                          0, static_cast<UINT>(picture.height()), picture.bytes.data() + picture.pixelOffset,
                          picture.info(), DIB_RGB_COLORS);
      ::EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  if (!ReadPicture(argv[1])) return 1;
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.lpszClassName = L"MinimalViewer";
  if (!::RegisterClassW(&windowClass)) return 1;
  // The player's frame: a caption, a system menu, a dialog's border.
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  constexpr DWORD kExtendedStyle = WS_EX_DLGMODALFRAME;
  RECT outer{0, 0, picture.width(), picture.height()};
  ::AdjustWindowRectEx(&outer, kStyle, FALSE, kExtendedStyle);
  HWND window = ::CreateWindowExW(kExtendedStyle, windowClass.lpszClassName, L"Picture", kStyle, 0, 0, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ::ShowWindow(window, SW_SHOW);
  ::UpdateWindow(window);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
