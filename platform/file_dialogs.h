#pragma once
#include <optional>
#include <string>

constexpr unsigned kOpenHideReadOnly = 0x0004;
constexpr unsigned kOpenFileMustExist = 0x1000;

struct OpenFileRequest {
  std::string defaultExtension;  // without the dot
  std::string initialName;
  unsigned flags = 0;
  // Pairs separated by '|' and ended by "||": "Text|*.ext|Text|*.*||".
  std::string filter;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The full path of the chosen file, or no value when cancelled.
  virtual std::optional<std::string> AskOpenFileName(const OpenFileRequest& request) = 0;
  // The full path of an existing folder the user chose, starting in the
  // current folder; no value when cancelled. The current folder stays.
  virtual std::optional<std::string> GetExistingFolder(const std::string& title) = 0;
};
