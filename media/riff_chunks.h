#pragma once
// Walking the chunks of a RIFF file (AVI) held in memory: every read is
// checked to lie inside the bytes it walks. The layout of chunks, lists and
// an AVI file's header list:
// https://learn.microsoft.com/en-us/windows/win32/directshow/avi-riff-file-reference
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// How much of an AVI file's start to read for its header list: the
// streams are described within its first few kilobytes.
inline constexpr std::size_t kAviHeaderBytes = 256 * 1024;

inline std::uint32_t RiffWord(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

inline bool RiffTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// One chunk: its tag at `at`, its contents after the 8-byte head.
struct RiffChunk {
  std::size_t at = 0;
  std::size_t size = 0;
  std::span<const std::uint8_t> Contents(std::span<const std::uint8_t> bytes) const {
    return bytes.subspan(at + 8, size);
  }
};

// The chunks of a list's contents, in order, each handed to `visit` until
// it answers false; a chunk that does not fit in the list ends the walk.
template <typename Visit>
void ForEachRiffChunk(std::span<const std::uint8_t> list, Visit&& visit) {
  std::size_t at = 0;
  while (list.size() >= 8 && at <= list.size() - 8) {
    const std::size_t size = RiffWord(list, at + 4);
    if (size > list.size() - at - 8) return;
    if (!visit(list, RiffChunk{at, size})) return;
    at += 8 + size + (size & 1);  // chunks are padded to even lengths
  }
}

inline bool IsRiffList(std::span<const std::uint8_t> bytes, const RiffChunk& chunk, const char* type) {
  return RiffTag(bytes, chunk.at, "LIST") && chunk.size >= 4 && RiffTag(bytes, chunk.at + 8, type);
}

// The stream lists ("strl") of an AVI file's header list, each handed to
// `visit` as its contents after the list type, until it answers false.
// Nothing when the bytes are no AVI. The file's stated length is
// unreliable (files cut short, grown); what was read bounds the walk.
template <typename Visit>
void ForEachAviStream(std::span<const std::uint8_t> fileStart, Visit&& visit) {
  if (fileStart.size() < 12 || !RiffTag(fileStart, 0, "RIFF") || !RiffTag(fileStart, 8, "AVI ")) return;
  ForEachRiffChunk(fileStart.subspan(12), [&](std::span<const std::uint8_t> bytes, const RiffChunk& header) {
    if (!IsRiffList(bytes, header, "hdrl")) return !IsRiffList(bytes, header, "movi");
    ForEachRiffChunk(header.Contents(bytes).subspan(4), [&](std::span<const std::uint8_t> list, const RiffChunk& stream) {
      if (!IsRiffList(list, stream, "strl")) return true;
      return visit(stream.Contents(list).subspan(4));
    });
    return false;
  });
}
