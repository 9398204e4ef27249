#pragma once
#include <string>

#include "platform/file_dialogs.h"

// The system's open-file dialog (GetOpenFileNameW) and folder chooser.
class Win32FileDialogs : public FileDialogs {
 public:
  std::optional<std::string> AskOpenFileName(const OpenFileRequest& request) override;
  std::optional<std::string> GetExistingFolder(const std::string& title) override;
};

// "Text|*.ext|Text|*.*||" as the open-file dialog takes it: each '|' a
// terminating zero, and the list closed by one more.
std::wstring ConvertFileFilter(const std::string& filter);
