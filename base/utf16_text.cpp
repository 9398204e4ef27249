#include "base/utf16_text.h"

#include <cstddef>
#include <cstdint>

#include "base/utf8_text.h"
#include "base/windows_1252.h"

namespace {

void AppendUnit(std::string& out, char32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The code point of the UTF-8 sequence at `at`, surrogates allowed, and its
// length; length 0 when no well-formed sequence starts there.
struct Sequence {
  char32_t code = 0;
  std::size_t length = 0;
};

Sequence SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (std::size_t index = at + 1; index < at + length; ++index) {
    if ((byte(index) & 0xC0) != 0x80) return {};
    code = code << 6 | (byte(index) & 0x3F);
  }
  if (code < smallest || code > 0x10FFFF) return {};
  return {code, length};
}

}  // namespace

std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const std::size_t units = bytes.size() / 2;
  const auto unitAt = [&](std::size_t index) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * index]) |
                                 static_cast<unsigned char>(bytes[2 * index + 1]) << 8);
  };
  for (std::size_t index = 0; index < units; ++index) {
    const char32_t unit = unitAt(index);
    if (IsHighSurrogate(unit) && index + 1 < units && IsLowSurrogate(unitAt(index + 1))) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(index + 1) - 0xDC00));
      ++index;
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string Utf8ToUtf16Le(std::string_view text) {
  std::string out;
  out.reserve(2 * text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Sequence sequence = SequenceAt(text, at);
    if (sequence.length == 0) {
      AppendUnit(out, Windows1252CodePoint(static_cast<unsigned char>(text[at])));
      ++at;
      continue;
    }
    if (sequence.code >= 0x10000) {
      const char32_t offset = sequence.code - 0x10000;
      AppendUnit(out, 0xD800 + (offset >> 10));
      AppendUnit(out, 0xDC00 + (offset & 0x3FF));
    } else {
      AppendUnit(out, sequence.code);
    }
    at += sequence.length;
  }
  return out;
}
