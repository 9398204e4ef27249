#include "pack/windows_programs.h"

#include <system_error>

#include "base/utf16_text.h"
#include "checker/terminal_text.h"

namespace fs = std::filesystem;

namespace {

// The programs are not in the folder; their names when some are.
std::optional<std::string> Missing(const fs::path& folder) {
  std::string missing;
  for (const char* program : kWindowsPrograms) {
    std::error_code error;
    if (!fs::is_regular_file(folder / program, error)) missing += (missing.empty() ? "" : ", ") + std::string(program);
  }
  if (missing.empty()) return std::nullopt;
  return missing;
}

}  // namespace

Expected<std::optional<fs::path>, std::string> FindWindowsPrograms(const std::optional<fs::path>& given,
                                                                   const fs::path& dataFolder) {
  if (given) {
    if (std::optional<std::string> missing = Missing(*given))
      return Unexpected<std::string>{"the Windows programs folder \"" + TerminalText(given->string()) +
                                     "\" lacks " + *missing};
    return std::optional<fs::path>(*given);
  }
  const fs::path known = dataFolder / kWindowsFolder;
  if (Missing(known)) return std::optional<fs::path>();
  return std::optional<fs::path>(known);
}

PackPlan WindowsFiles(const fs::path& folder, const std::string& title) {
  PackPlan plan;
  for (const char* program : kWindowsPrograms) {
    std::error_code error;
    plan.AddCopy(program, folder / program, fs::file_size(folder / program, error), kProgramPermissions);
  }
  plan.AddText(kAutorunInf, AutorunInfText(title));
  return plan;
}

std::string AutorunInfText(const std::string& title) {
  std::string label;
  for (const char c : title) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) label += c;
  }
  std::string text = "[autorun]\r\nopen=menurun.exe\r\nicon=menurun.exe\r\n";
  if (!label.empty()) text += "label=" + label + "\r\n";
  bool ascii = true;
  for (const char c : label) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return text;
  return "\xFF\xFE" + Utf8ToUtf16Le(text);
}
