#include "platform/win32/core/handle_writes.h"

#include <algorithm>
#include <cstddef>

namespace {

// WriteFile takes a 32-bit length.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

}  // namespace

bool WriteAllBytes(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
    if (!::WriteFile(file, bytes.data(), wanted, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}
