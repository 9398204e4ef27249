// ParseHotspotRect on arbitrary text: never fails, looks at no more than 39
// characters, and reads back any four numbers written as the editor writes
// them when that text fits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/project_settings.h"

namespace {

constexpr std::size_t kLookedAt = 39;

std::int32_t Int32At(const std::uint8_t* bytes) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Rect parsed = ParseHotspotRect(text);
  if (text.size() > kLookedAt && !(parsed == ParseHotspotRect(text.substr(0, kLookedAt)))) __builtin_trap();

  if (size >= 16) {
    const Rect stored{Int32At(data), Int32At(data + 4), Int32At(data + 8), Int32At(data + 12)};
    char written[64];
    const int length = std::snprintf(written, sizeof written, "%d,%d,%d,%d", stored.left, stored.top, stored.right,
                                     stored.bottom);
    if (length <= static_cast<int>(kLookedAt) && !(ParseHotspotRect(written) == stored)) __builtin_trap();
  }
  return 0;
}
