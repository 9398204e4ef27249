#pragma once
#include <QString>
#include <string>

#include "platform/file_dialogs.h"

// The platform's filter text, pairs of description and patterns separated
// by '|' and ended by "||", as Qt's name filters separated by ";;". Each
// filter shows its description with the pair's own patterns in brackets
// (';' between patterns becomes a blank); a description that already ends
// with bracketed patterns has them replaced. A pair without patterns is
// dropped.
QString ConvertFileFilter(const std::string& filter);

// The open-file dialog: Qt's own (not the desktop's), starting in the
// current directory. Like the platform's dialog without the flag that
// keeps the directory, it makes the chosen file's folder the current one.
class QtFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> AskOpenFileName(const OpenFileRequest& request) override;
  std::optional<std::string> GetExistingFolder(const std::string& title) override;
};
