#include "tests/support/win32/file_holder.h"

#include <windows.h>

#include <iostream>

#include "tests/support/child_role.h"
#include "tests/support/utf8_path.h"

namespace {

const ChildRole kHolder("hold-without-sharing", [](const std::vector<std::string>& arguments) {
  const HANDLE file = CreateFileW(Utf8Path(arguments.at(0)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::cout << "holding" << std::endl;
  Sleep(INFINITE);
  return 0;
});

}  // namespace

std::optional<PipedProgram> HoldWithoutSharing(const std::string& path) {
  std::optional<PipedProgram> holder = StartChildRole("hold-without-sharing", {path});
  if (holder && holder->ReadLine() != "holding") holder.reset();
  return holder;
}
