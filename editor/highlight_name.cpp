#include <string>

#include "base/ascii_names.h"
#include "editor/editor_dialog.h"

// The "U" of "MENU" before the number tells one digit from two. Only the
// file name is searched: a folder such as PATH.X holds an "H." too, and
// taking a number from there would erase and fill the sections of a menu
// the author never opened.
std::optional<std::string> EditorDialog::ParseHighlightName(const std::string& path) {
  const std::size_t nameStart = path.find_last_of("/\\");
  std::string upper = path.substr(nameStart == std::string::npos ? 0 : nameStart + 1);
  for (char& c : upper) c = AsciiUpper(c);

  const std::size_t pos = upper.find("H.");
  if (pos == std::string::npos) return std::nullopt;
  std::string number;
  if (pos >= 2 && upper[pos - 2] == 'U') {
    number = upper.substr(pos - 1, 1);
  } else {
    // A start before the name counts as its first character.
    number = upper.substr(pos >= 2 ? pos - 2 : 0, 2);
  }
  if (number.empty() || number[0] < '0' || number[0] > '9') return std::nullopt;
  return number;
}
