#include "platform/program_launch.h"

#include <filesystem>
#include <system_error>

#include "base/ascii_names.h"
#include "base/file_names.h"
#include "base/file_path.h"
#include "platform/program_file.h"

namespace fs = std::filesystem;

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsSchemeCharacter(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// "scheme://..." with a scheme of at least two characters, so that a drive
// letter ("C://") is never taken for one; "mailto:" has no slashes.
bool IsUrl(const std::string& text) {
  if (StartsWithIgnoringCase(text, "mailto:")) return true;
  const std::size_t colon = text.find("://");
  if (colon == std::string::npos || colon < 2 || !IsAsciiLetter(text[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    if (!IsSchemeCharacter(text[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(SystemPath(path), error);
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(SystemPath(path), error);
  return error ? path : NameOfPath(absolute.lexically_normal());
}

}  // namespace

std::optional<LaunchTarget> ResolveLaunchTarget(const std::string& file) {
  if (file.empty()) return std::nullopt;
  if (IsUrl(file)) return LaunchTarget{LaunchKind::Url, file};

  const std::string resolved = ResolveStoredName(file);
  if (Exists(resolved)) {
    const bool program = ClassifyProgramFile(resolved) != ProgramFile::NotAProgram;
    const LaunchKind kind = program ? LaunchKind::Program : LaunchKind::Document;
    return LaunchTarget{kind, Absolute(resolved)};
  }
  for (const std::string& spelling : StoredNameSpellings(NormalizeSeparators(file))) {
    if (spelling.find('/') != std::string::npos) break;
    if (std::optional<LaunchTarget> found = FindProgramOnPath(spelling)) {
      found->path = Absolute(found->path);
      return found;
    }
  }
  return std::nullopt;
}

std::vector<std::string> SplitParameters(const std::string& parameters) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;  // a quote pair alone makes an (empty) argument
  bool quoted = false;
  for (const char c : parameters) {
    if (c == '"') {
      quoted = !quoted;
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

std::optional<LaunchTarget> StartProgramOrFindDocument(const std::string& operation, const std::string& file,
                                                       const std::optional<std::string>& parameters) {
  if (!operation.empty() && operation != "open") return std::nullopt;
  std::optional<LaunchTarget> target = ResolveLaunchTarget(file);
  if (!target || target->kind != LaunchKind::Program) return target;
  const std::vector<std::string> arguments = parameters ? SplitParameters(*parameters) : std::vector<std::string>{};
  if (StartProgram(target->path, arguments)) return std::nullopt;
  return target;
}
