#include "fuzz/fuzz_input.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxRects = 15;
constexpr std::size_t kRectBytes = 16;

// The text up to the next NUL byte (or the end), stepping past the NUL.
std::string NextField(const std::uint8_t*& data, const std::uint8_t* end) {
  const std::uint8_t* stop = std::find(data, end, 0);
  std::string field(data, stop);
  data = stop == end ? end : stop + 1;
  return field;
}

std::int32_t Int32At(const std::uint8_t* bytes) {
  const std::uint32_t value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return static_cast<std::int32_t>(value);
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void PutField(std::vector<std::uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

}  // namespace

ProfileCase ReadProfileInput(const std::uint8_t* data, std::size_t size) {
  ProfileCase result;
  if (size == 0) return result;
  const std::uint8_t* end = data + size;
  result.operation = (*data++ & 1) ? ProfileOperation::DeleteSection : ProfileOperation::Write;
  result.section = NextField(data, end);
  result.key = NextField(data, end);
  result.value = NextField(data, end);
  result.document.assign(data, end);
  return result;
}

std::vector<std::uint8_t> ProfileInput(const std::string& section, const std::string& key, const std::string& value,
                                       const std::string& document, ProfileOperation operation) {
  std::vector<std::uint8_t> out{static_cast<std::uint8_t>(operation)};
  PutField(out, section);
  PutField(out, key);
  PutField(out, value);
  out.insert(out.end(), document.begin(), document.end());
  return out;
}

BitmapCase ReadBitmapInput(const std::uint8_t* data, std::size_t size) {
  BitmapCase result;
  if (size == 0) return result;
  const std::size_t wanted = data[0] & kMaxRects;
  const std::size_t count = std::min(wanted, (size - 1) / kRectBytes);
  const std::uint8_t* bytes = data + 1;
  for (std::size_t i = 0; i < count; ++i, bytes += kRectBytes)
    result.rects.push_back(Rect{Int32At(bytes), Int32At(bytes + 4), Int32At(bytes + 8), Int32At(bytes + 12)});
  result.file.assign(bytes, data + size);
  return result;
}

std::vector<std::uint8_t> BitmapInput(const std::vector<Rect>& rects, const std::vector<std::uint8_t>& file) {
  const std::size_t count = std::min(rects.size(), kMaxRects);
  std::vector<std::uint8_t> out{static_cast<std::uint8_t>(count)};
  for (std::size_t i = 0; i < count; ++i) {
    PutInt32(out, rects[i].left);
    PutInt32(out, rects[i].top);
    PutInt32(out, rects[i].right);
    PutInt32(out, rects[i].bottom);
  }
  out.insert(out.end(), file.begin(), file.end());
  return out;
}

VideoCase ReadVideoInput(const std::uint8_t* data, std::size_t size) {
  VideoCase result;
  if (size < 3) return result;
  result.choice = data[0];
  result.width = 1 + data[1];
  result.height = 1 + data[2];
  std::size_t at = 3;
  while (at + 2 <= size) {
    const std::size_t length = std::min<std::size_t>(data[at] | std::size_t{data[at + 1]} << 8, size - at - 2);
    result.frames.emplace_back(data + at + 2, data + at + 2 + length);
    at += 2 + length;
  }
  return result;
}

std::vector<std::uint8_t> VideoInput(std::uint8_t choice, int width, int height,
                                     const std::vector<std::vector<std::uint8_t>>& frames) {
  std::vector<std::uint8_t> out{choice, static_cast<std::uint8_t>(width - 1), static_cast<std::uint8_t>(height - 1)};
  for (const std::vector<std::uint8_t>& frame : frames) {
    const std::size_t length = std::min<std::size_t>(frame.size(), 0xffff);
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.insert(out.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(length));
  }
  return out;
}

OldCodecChoice ReadOldCodecChoice(std::uint8_t choice) {
  constexpr int kBitCounts[] = {8, 16, 24, 32};
  const int codec = choice & 3;
  return {.codec = codec == 0 ? OldCodec::Cinepak : codec == 1 ? OldCodec::MsVideo1 : OldCodec::Rows,
          .bitCount = kBitCounts[(choice >> 2) & 3],
          .topDown = (choice & 0x10) != 0};
}

std::uint8_t OldCodecChoiceByte(const OldCodecChoice& choice) {
  const int codec = choice.codec == OldCodec::Cinepak ? 0 : choice.codec == OldCodec::MsVideo1 ? 1 : 2;
  const int countIndex = choice.bitCount == 8 ? 0 : choice.bitCount == 16 ? 1 : choice.bitCount == 24 ? 2 : 3;
  return static_cast<std::uint8_t>(codec | countIndex << 2 | (choice.topDown ? 0x10 : 0));
}
