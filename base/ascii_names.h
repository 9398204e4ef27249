#pragma once
// Names in profile files, file names and URL schemes: compared without
// regard to ASCII letter case and without the blanks and tabs around them,
// as Windows programs expect.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

[[nodiscard]] inline constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// White space as the standard conversions of the C locale skip it.
[[nodiscard]] inline constexpr bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text without the blanks and tabs at either end.
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Inline: every settings lookup compares a few names, mostly asked for as
// the file spells them, which one comparison of the bytes settles.
[[nodiscard]] inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

[[nodiscard]] inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

[[nodiscard]] inline bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

// Hash and equality for maps keyed by names, so that a lookup needs no
// folded copy of the name it looks for.
struct IgnoreCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const;
};

struct IgnoreCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualIgnoringCase(a, b); }
};
