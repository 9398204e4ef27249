#include "tests/support/run_length_avi.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/avi_frames.h"
#include "tests/support/bmp_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Word(const Bytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
void PutWord(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}
void PutTag(Bytes& bytes, const char* tag) {
  for (int index = 0; index < 4; ++index) bytes.push_back(static_cast<std::uint8_t>(tag[index]));
}
std::size_t Find(const Bytes& bytes, const char* tag, std::size_t from = 0) {
  for (std::size_t at = from; at + 4 <= bytes.size(); ++at)
    if (std::memcmp(bytes.data() + at, tag, 4) == 0) return at;
  return std::string::npos;
}
Bytes Chunk(const char* tag, const Bytes& contents) {
  Bytes chunk;
  PutTag(chunk, tag);
  PutWord(chunk, static_cast<std::uint32_t>(contents.size()));
  chunk.insert(chunk.end(), contents.begin(), contents.end());
  if (contents.size() % 2) chunk.push_back(0);
  return chunk;
}
Bytes List(const char* type, const Bytes& contents) {
  Bytes list;
  PutTag(list, type);
  list.insert(list.end(), contents.begin(), contents.end());
  return Chunk("LIST", list);
}

}  // namespace

std::optional<Bytes> RunLengthAviFrom(const Bytes& avi) {
  const std::size_t format = Find(avi, "strf");
  if (format == std::string::npos || format + 8 + 40 + 1024 > avi.size()) return std::nullopt;
  const int width = static_cast<int>(Word(avi, format + 12));
  const int storedHeight = static_cast<int>(Word(avi, format + 16));
  const int height = std::abs(storedHeight);
  if (width <= 0 || height <= 0 || avi[format + 22] != 8) return std::nullopt;
  const Bytes palette(avi.begin() + static_cast<std::ptrdiff_t>(format + 48),
                      avi.begin() + static_cast<std::ptrdiff_t>(format + 48 + 1024));
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};

  // Each stored frame, top row first, encoded bottom-up.
  Bytes frames, index;
  std::uint32_t count = 0;
  for (const Bytes& frame : AviVideoFrames(avi)) {
    if (frame.size() >= stride * static_cast<std::size_t>(height)) {
      const std::uint8_t* rows = frame.data();
      const Bytes encoded = EncodeRunLength(width, height, 8, [&](int x, int y) {
        const int stored = storedHeight < 0 ? y : height - 1 - y;
        return static_cast<std::uint32_t>(rows[static_cast<std::size_t>(stored) * stride + static_cast<std::size_t>(x)]);
      });
      PutTag(index, "00dc");
      PutWord(index, 0x10);  // a key frame
      PutWord(index, static_cast<std::uint32_t>(frames.size() + 4));
      PutWord(index, static_cast<std::uint32_t>(encoded.size()));
      const Bytes chunk = Chunk("00dc", encoded);
      frames.insert(frames.end(), chunk.begin(), chunk.end());
      ++count;
    }
  }
  if (count == 0) return std::nullopt;

  const std::size_t streamHeader = Find(avi, "strh");
  const std::uint32_t scale = streamHeader == std::string::npos ? 1 : Word(avi, streamHeader + 28);
  const std::uint32_t rate = streamHeader == std::string::npos ? 10 : Word(avi, streamHeader + 32);
  Bytes mainHeader;
  for (std::uint32_t value : {1000000u * scale / (rate ? rate : 1), 0u, 0u, 0x10u, count, 0u, 1u, 0u,
                              static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 0u, 0u, 0u, 0u})
    PutWord(mainHeader, value);
  Bytes stream;
  PutTag(stream, "vids");
  PutTag(stream, "mrle");
  for (std::uint32_t value : {0u, 0u, 0u, scale, rate, 0u, count, 0u, 0xffffffffu, 0u}) PutWord(stream, value);
  PutWord(stream, 0);
  PutWord(stream, static_cast<std::uint32_t>(width) | static_cast<std::uint32_t>(height) << 16);
  Bytes bitmap;
  for (std::uint32_t value : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) PutWord(bitmap, value);
  bitmap.insert(bitmap.end(), {1, 0, 8, 0});
  for (std::uint32_t value : {1u, 0u, 0u, 0u, 256u, 0u}) PutWord(bitmap, value);  // run-length 8, 256 colours
  bitmap.insert(bitmap.end(), palette.begin(), palette.end());

  Bytes headerList = Chunk("avih", mainHeader);
  const Bytes streamList = List("strl", [&] {
    Bytes contents = Chunk("strh", stream);
    const Bytes formatChunk = Chunk("strf", bitmap);
    contents.insert(contents.end(), formatChunk.begin(), formatChunk.end());
    return contents;
  }());
  headerList.insert(headerList.end(), streamList.begin(), streamList.end());
  Bytes body;
  PutTag(body, "AVI ");
  for (const Bytes& part : {List("hdrl", headerList), List("movi", frames), Chunk("idx1", index)})
    body.insert(body.end(), part.begin(), part.end());
  Bytes file;
  PutTag(file, "RIFF");
  PutWord(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}
