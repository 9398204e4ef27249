#include "tests/support/claimed_size_avi.h"

#include <cstring>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::size_t Find(const Bytes& bytes, const char* tag) {
  for (std::size_t at = 0; at + 4 <= bytes.size(); ++at)
    if (std::memcmp(bytes.data() + at, tag, 4) == 0) return at;
  return std::string::npos;
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes[at++] = static_cast<std::uint8_t>(value >> shift);
}
void Put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::optional<Bytes> WithClaimedSize(const Bytes& avi, std::int32_t width, std::int32_t height) {
  const std::size_t mainHeader = Find(avi, "avih");
  const std::size_t streamHeader = Find(avi, "strh");
  const std::size_t format = Find(avi, "strf");
  if (mainHeader == std::string::npos || streamHeader == std::string::npos || format == std::string::npos ||
      format + 8 + 40 > avi.size() || std::memcmp(avi.data() + streamHeader + 8, "vids", 4) != 0)
    return std::nullopt;
  Bytes claimed = avi;
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);
  Put32(claimed, mainHeader + 8 + 32, w);
  Put32(claimed, mainHeader + 8 + 36, h);
  // rcFrame: left, top, right, bottom in 16 bits each.
  Put16(claimed, streamHeader + 8 + 48, 0);
  Put16(claimed, streamHeader + 8 + 50, 0);
  Put16(claimed, streamHeader + 8 + 52, w);
  Put16(claimed, streamHeader + 8 + 54, h);
  Put32(claimed, format + 8 + 4, w);
  Put32(claimed, format + 8 + 8, h);
  return claimed;
}

Bytes WithPaddedHeader(const Bytes& avi, std::size_t junk) {
  const std::size_t header = Find(avi, "hdrl");
  const std::size_t mainHeader = Find(avi, "avih");
  if (header == std::string::npos || header < 8 || mainHeader == std::string::npos || mainHeader + 8 > avi.size())
    return avi;
  const auto word = [](const Bytes& bytes, std::size_t position) {
    return bytes[position] | bytes[position + 1] << 8 | bytes[position + 2] << 16 |
           static_cast<std::uint32_t>(bytes[position + 3]) << 24;
  };
  // After the main header, which a demuxer expects first.
  const std::size_t at = mainHeader + 8 + word(avi, mainHeader + 4);
  if (at > avi.size()) return avi;
  junk += junk % 2;
  Bytes padded(avi.begin(), avi.begin() + static_cast<std::ptrdiff_t>(at));
  padded.resize(at + 8 + junk, 0);
  std::memcpy(padded.data() + at, "JUNK", 4);
  Put32(padded, at + 4, static_cast<std::uint32_t>(junk));
  padded.insert(padded.end(), avi.begin() + static_cast<std::ptrdiff_t>(at), avi.end());
  // The header list and the file grow by the padding.
  const auto grown = static_cast<std::uint32_t>(8 + junk);
  Put32(padded, 4, word(padded, 4) + grown);
  Put32(padded, header - 4, word(padded, header - 4) + grown);
  return padded;
}
