#include "checker/rect_value.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "base/ascii_names.h"
#include "checker/check_text.h"
#include "common/project_format.h"

namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The non-empty pieces between commas.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view token = text.substr(0, comma);
    if (!token.empty()) tokens.push_back(token);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return tokens;
}

// An optional sign and digits, blanks around them allowed, within 32 bits.
bool IsNumber(std::string_view token) {
  std::string_view digits = TrimSpaces(token);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return false;
  std::int64_t magnitude = 0;
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return false;
  }
  return negative || magnitude < limit;
}

}  // namespace

std::optional<std::string> RectValueProblem(const std::string& text) {
  const std::vector<std::string_view> tokens = Tokens(text);
  for (const std::string_view token : tokens)
    if (!IsNumber(token)) return Quoted(std::string(token)) + " is not a number";
  if (tokens.size() < 4) return "it has fewer than four numbers";
  if (tokens.size() > 4) return "it has more than four numbers";
  if (text.size() > kRectTextLength)
    return "it is longer than the " + std::to_string(kRectTextLength) + " characters the player reads";
  return std::nullopt;
}
