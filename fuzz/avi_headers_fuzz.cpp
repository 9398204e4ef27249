// The readers of an AVI file's header list on arbitrary file starts: the
// palette of the first video stream and that stream's format. Nothing may
// be read outside the bytes (the sanitizers watch), and every field the
// format says lies at an offset lies inside them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "media/avi_palette.h"
#include "media/avi_video_format.h"

namespace {

bool Inside(std::size_t at, std::size_t size) { return at <= size && size - at >= 4; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)ReadAviVideoPalette(bytes);
  if (const std::optional<AviVideoFormat> format = ReadAviVideoFormat(bytes)) {
    if (!Inside(format->handlerAt, size) || !Inside(format->heightAt, size) || !Inside(format->compressionAt, size) ||
        !Inside(format->colourCountAt, size))
      __builtin_trap();
  }
  return 0;
}
