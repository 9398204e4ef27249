// The editor's reading of a chosen highlight picture's name on arbitrary
// paths: no failure, a number text of one or two characters beginning with
// a digit, and the same answer for the bare file name as for the full path.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/editor_dialog.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> number = EditorDialog::ParseHighlightName(path);
  if (number) {
    Require(number->size() == 1 || number->size() == 2);
    Require((*number)[0] >= '0' && (*number)[0] <= '9');
  }
  const std::size_t separator = path.find_last_of("/\\");
  if (separator != std::string::npos)
    Require(EditorDialog::ParseHighlightName(path.substr(separator + 1)) == number);
  return 0;
}
