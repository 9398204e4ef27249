#include "platform/win32/win32_file_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "platform/win32/win32_modal_owner.h"
#include "platform/win32/core/wide_path.h"

namespace {

// Room for a chosen path; longer paths are not offered by the dialog.
constexpr DWORD kPathRoom = 32768;

}  // namespace

std::wstring ConvertFileFilter(const std::string& filter) {
  std::wstring converted = WidePath(filter);
  for (wchar_t& unit : converted)
    if (unit == L'|') unit = L'\0';
  // Two zeros end the list, whether or not the text ended with "||".
  converted.append(2, L'\0');
  return converted;
}

std::optional<std::string> Win32FileDialogs::AskOpenFileName(const OpenFileRequest& request) {
  const std::wstring filter = ConvertFileFilter(request.filter);
  const std::wstring extension = WidePath(request.defaultExtension);
  std::vector<wchar_t> path(kPathRoom, L'\0');
  const std::wstring initial = WidePath(request.initialName);
  if (initial.size() < kPathRoom) initial.copy(path.data(), initial.size());
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = ModalOwner();
  dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kPathRoom;
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  dialog.Flags = OFN_EXPLORER;
  if (request.flags & kOpenHideReadOnly) dialog.Flags |= OFN_HIDEREADONLY;
  if (request.flags & kOpenFileMustExist) dialog.Flags |= OFN_FILEMUSTEXIST;
  if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
  return Utf8FromWide(path.data());
}

std::optional<std::string> Win32FileDialogs::GetExistingFolder(const std::string& title) {
  const std::wstring caption = WidePath(title);
  BROWSEINFOW browse{};
  browse.hwndOwner = ModalOwner();
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  // The current folder is where the choice starts.
  browse.lpfn = [](HWND window, UINT message, LPARAM, LPARAM) -> int {
    if (message == BFFM_INITIALIZED) {
      std::vector<wchar_t> current(kPathRoom, L'\0');
      if (::GetCurrentDirectoryW(kPathRoom, current.data()))
        ::SendMessageW(window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(current.data()));
    }
    return 0;
  };
  const HRESULT initialised = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::optional<std::string> chosen;
  if (LPITEMIDLIST item = ::SHBrowseForFolderW(&browse)) {
    std::vector<wchar_t> path(kPathRoom, L'\0');
    if (::SHGetPathFromIDListEx(item, path.data(), kPathRoom, 0)) chosen = Utf8FromWide(path.data());
    ::CoTaskMemFree(item);
  }
  if (SUCCEEDED(initialised)) ::CoUninitialize();
  return chosen;
}
