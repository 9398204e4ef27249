#include "common/settings_file_text.h"

#include <utility>

#include "base/utf16_text.h"

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

}  // namespace

std::string DecodeSettingsFile(std::string bytes, SettingsFileForm& form) {
  form = SettingsFileForm{};
  if (!std::string_view(bytes).starts_with(kUtf16LeMark)) return bytes;
  form.utf16 = true;
  const std::string_view units = std::string_view(bytes).substr(kUtf16LeMark.size());
  if (units.size() % 2 != 0) form.trailing.assign(1, units.back());
  return Utf16LeToUtf8(units);
}

std::string EncodeSettingsFile(std::string_view text, const SettingsFileForm& form) {
  if (!form.utf16) return std::string(text);
  std::string bytes(kUtf16LeMark);
  bytes += Utf8ToUtf16Le(text);
  bytes += form.trailing;
  return bytes;
}
