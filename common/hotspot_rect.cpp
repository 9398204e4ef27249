#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/ascii_names.h"
#include "common/project_format.h"
#include "common/project_settings.h"

namespace {

// Reads a token as the standard decimal conversion does: white space, one
// sign, digits up to the first other character, 0 without digits. A
// number beyond the 32-bit range saturates at the nearer end of the range,
// where the standard conversion's result is undefined.
std::int32_t ConvertToken(std::string_view token) {
  std::size_t position = 0;
  while (position < token.size() && IsAsciiSpace(token[position])) ++position;
  bool negative = false;
  if (position < token.size() && (token[position] == '+' || token[position] == '-')) {
    negative = token[position] == '-';
    ++position;
  }
  constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t smallest = std::numeric_limits<std::int32_t>::min();
  std::int64_t magnitude = 0;
  for (; position < token.size() && token[position] >= '0' && token[position] <= '9'; ++position) {
    magnitude = std::min(magnitude * 10 + (token[position] - '0'), largest + 1);
  }
  return static_cast<std::int32_t>(negative ? std::max(-magnitude, smallest) : std::min(magnitude, largest));
}

}  // namespace

Rect ParseHotspotRect(const std::string& text) {
  std::string_view rest = std::string_view(text).substr(0, kRectTextLength);
  rest = rest.substr(0, rest.find('\0'));  // a zero byte ended the text there too
  std::array<std::int32_t, 4> numbers{};
  for (std::int32_t& number : numbers) {
    const std::size_t begin = rest.find_first_not_of(',');
    if (begin == std::string_view::npos) break;
    rest.remove_prefix(begin);
    const std::size_t end = std::min(rest.find(','), rest.size());
    number = ConvertToken(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  return Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
}
