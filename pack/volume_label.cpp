#include "pack/volume_label.h"

#include "base/ascii_names.h"
#include "base/utf8_text.h"
#include "base/windows_1252.h"

namespace {

// U+00C0 to U+00DF (and, 0x20 higher, their small letters) without their
// accents; null for the two that are no letters.
const char* const kLatinLetters[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", "TH", "SS",
};

// The code points of valid UTF-8.
std::u32string CodePoints(const std::string& text) {
  std::u32string points;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t next = 1; next < length && at + next < text.size(); ++next)
      point = (point << 6) | (static_cast<unsigned char>(text[at + next]) & 0x3F);
    points.push_back(point);
    at += length;
  }
  return points;
}

// The label's letters for one character; empty when it has none.
std::string LabelLetters(char32_t point) {
  if (point < 0x80) {
    const char c = static_cast<char>(point);
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return letterOrDigit ? std::string(1, AsciiUpper(c)) : std::string();
  }
  if (point == 0xFF) return "Y";
  if (point >= 0xC0 && point <= 0xFE) {
    const char* letters = kLatinLetters[(point - 0xC0) % 0x20];
    return letters ? letters : "";
  }
  return {};
}

}  // namespace

std::string VolumeLabel(const std::string& title) {
  const std::string text = IsValidUtf8(title) ? title : Windows1252ToUtf8(title);
  std::string label;
  for (const char32_t point : CodePoints(text)) {
    const std::string letters = LabelLetters(point);
    if (letters.empty()) {
      if (!label.empty() && label.back() != '_') label += '_';
      continue;
    }
    label += letters;
  }
  if (label.size() > kVolumeLabelLength) label.resize(kVolumeLabelLength);
  while (!label.empty() && label.back() == '_') label.pop_back();
  return label.empty() ? "MENU" : label;
}
