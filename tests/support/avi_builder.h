#pragma once
// AVI headers built chunk by chunk for the tests of the readers of the
// header list: the chunks, lists, stream headers and bitmap formats.
#include <cstdint>
#include <optional>
#include <vector>

namespace avi_builder {

using Bytes = std::vector<std::uint8_t>;

inline void PutWord(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}
inline void PutTag(Bytes& bytes, const char* tag) {
  for (int index = 0; index < 4; ++index) bytes.push_back(static_cast<std::uint8_t>(tag[index]));
}

// A chunk with its contents, padded to an even length; statedSize: a size
// other than the true one.
inline Bytes Chunk(const char* tag, const Bytes& contents, std::optional<std::uint32_t> statedSize = std::nullopt) {
  Bytes chunk;
  PutTag(chunk, tag);
  PutWord(chunk, statedSize.value_or(static_cast<std::uint32_t>(contents.size())));
  chunk.insert(chunk.end(), contents.begin(), contents.end());
  if (contents.size() % 2) chunk.push_back(0);
  return chunk;
}
inline Bytes List(const char* type, const std::vector<Bytes>& chunks) {
  Bytes contents;
  PutTag(contents, type);
  for (const Bytes& chunk : chunks) contents.insert(contents.end(), chunk.begin(), chunk.end());
  return Chunk("LIST", contents);
}

// A stream header of 56 bytes of the stream type and codec.
inline Bytes StreamHeader(const char* type, const char* handler = "\0\0\0\0") {
  Bytes header;
  PutTag(header, type);
  PutTag(header, handler);
  header.resize(56, 0);
  return header;
}

// A bitmap header and `entries` table entries, entry n being (n, 2n, 3n)
// as red, green, blue.
struct BitmapFormat {
  std::int32_t width = 4;
  std::int32_t height = -2;
  int bitCount = 8;
  std::uint32_t compression = 0;
  std::uint32_t colours = 0;  // as the header states
  int entries = 0;            // as the table holds
};
inline Bytes VideoFormat(const BitmapFormat& format) {
  Bytes bytes;
  PutWord(bytes, 40);
  PutWord(bytes, static_cast<std::uint32_t>(format.width));
  PutWord(bytes, static_cast<std::uint32_t>(format.height));
  bytes.push_back(1), bytes.push_back(0);
  bytes.push_back(static_cast<std::uint8_t>(format.bitCount)), bytes.push_back(0);
  PutWord(bytes, format.compression);
  for (int word = 0; word < 3; ++word) PutWord(bytes, 0);
  PutWord(bytes, format.colours);
  PutWord(bytes, 0);
  for (int entry = 0; entry < format.entries; ++entry) {
    bytes.push_back(static_cast<std::uint8_t>(3 * entry));  // blue
    bytes.push_back(static_cast<std::uint8_t>(2 * entry));  // green
    bytes.push_back(static_cast<std::uint8_t>(entry));      // red
    bytes.push_back(0);
  }
  return bytes;
}

inline Bytes VideoStream(const BitmapFormat& format, const char* handler = "\0\0\0\0") {
  return List("strl", {Chunk("strh", StreamHeader("vids", handler)), Chunk("strf", VideoFormat(format))});
}
inline Bytes SoundStream() { return List("strl", {Chunk("strh", StreamHeader("auds")), Chunk("strf", Bytes(18, 0))}); }

// A file of a main header and the stream lists, without frames.
inline Bytes Avi(const std::vector<Bytes>& streams) {
  std::vector<Bytes> header{Chunk("avih", Bytes(56, 0))};
  header.insert(header.end(), streams.begin(), streams.end());
  const Bytes headerList = List("hdrl", header);
  Bytes file;
  PutTag(file, "RIFF");
  PutWord(file, static_cast<std::uint32_t>(headerList.size() + 4));
  PutTag(file, "AVI ");
  file.insert(file.end(), headerList.begin(), headerList.end());
  return file;
}

}  // namespace avi_builder
