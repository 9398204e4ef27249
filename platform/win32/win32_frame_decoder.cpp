#include "platform/win32/win32_frame_decoder.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "media/avi_palette.h"
#include "media/cinepak_decoder.h"
#include "media/msrle_decoder.h"
#include "media/msvideo1_decoder.h"
#include "media/raw_video_decoder.h"
#include "platform/win32/win32_jpeg_frames.h"

namespace {

constexpr DWORD kSmallestHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD kLargestHeaderSize = sizeof(BITMAPV5HEADER);
// Microsoft Video 1 codes blocks of 4 x 4 pixels.
constexpr int kVideo1Block = 4;

constexpr std::uint32_t LowerCase(std::uint32_t code) {
  std::uint32_t lowered = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t byte = (code >> shift) & 0xFF;
    if (byte >= 'A' && byte <= 'Z') byte += 'a' - 'A';
    lowered |= byte << shift;
  }
  return lowered;
}

// Codecs are named without regard to letter case, as the system does.
std::optional<FrameCodec> CodecOf(DWORD compression) {
  switch (LowerCase(compression)) {
    case FourCharacterCode("cvid"): return FrameCodec::Cinepak;
    case FourCharacterCode("cram"):
    case FourCharacterCode("msvc"): return FrameCodec::MsVideo1;
    case FourCharacterCode("mjpg"): return FrameCodec::Jpeg;
    case LowerCase(kOwnTopDownRows): return FrameCodec::TopDownRows;
    case LowerCase(kOwnBottomUpRows): return FrameCodec::BottomUpRows;
    case kRunLength8: return FrameCodec::RunLength8;
    default: return std::nullopt;
  }
}

bool CodesDepth(FrameCodec codec, WORD bitCount) {
  switch (codec) {
    case FrameCodec::MsVideo1: return bitCount == 16;
    case FrameCodec::RunLength8: return bitCount == 8;
    case FrameCodec::TopDownRows:
    case FrameCodec::BottomUpRows: return bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    default: return true;  // they code colour pictures whatever the header's depth
  }
}

int Width(const BITMAPINFOHEADER& format) { return static_cast<int>(format.biWidth); }
int Height(const BITMAPINFOHEADER& format) { return static_cast<int>(format.biHeight); }

// The colour table after the header of a run-length or 8-bit format.
VideoPalette ColourTable(const BITMAPINFOHEADER& format) {
  VideoPalette palette{};
  constexpr DWORD kAllEntries = std::tuple_size_v<VideoPalette>;
  const DWORD entries = format.biClrUsed == 0 || format.biClrUsed > kAllEntries ? kAllEntries : format.biClrUsed;
  const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(&format) + format.biSize);
  for (DWORD entry = 0; entry < entries; ++entry) {
    palette[entry] = PackRgb(table[entry].rgbRed, table[entry].rgbGreen, table[entry].rgbBlue);
  }
  return palette;
}

template <typename Codec>
class CodecDecoder : public FrameDecoder {
 public:
  template <typename... Arguments>
  explicit CodecDecoder(Arguments&&... arguments) : codec_(std::forward<Arguments>(arguments)...) {}
  bool Decode(std::span<const std::uint8_t> frame) override { return static_cast<bool>(codec_.Decode(frame)); }
  const VideoFrame& picture() const override { return codec_.picture(); }

 private:
  Codec codec_;
};

}  // namespace

std::uint32_t InstalledCode(FrameCodec codec) {
  switch (codec) {
    case FrameCodec::Cinepak: return FourCharacterCode("cvid");
    case FrameCodec::MsVideo1: return FourCharacterCode("MSVC");
    case FrameCodec::RunLength8: return FourCharacterCode("mrle");
    case FrameCodec::Jpeg: return FourCharacterCode("MJPG");
    case FrameCodec::TopDownRows: return kOwnTopDownRows;
    case FrameCodec::BottomUpRows: return kOwnBottomUpRows;
  }
  return 0;
}

std::optional<FrameCodec> ClassifyFrames(const BITMAPINFOHEADER& format) {
  const std::optional<FrameCodec> codec = CodecOf(format.biCompression);
  if (!codec || format.biSize < kSmallestHeaderSize || format.biSize > kLargestHeaderSize) return std::nullopt;
  if (!CodesDepth(*codec, format.biBitCount)) return std::nullopt;
  const bool blocks = *codec != FrameCodec::MsVideo1 || (Width(format) >= kVideo1Block && Height(format) >= kVideo1Block);
  return IsDecodableFrameSize(format.biWidth, format.biHeight) && blocks ? codec : std::nullopt;
}

std::unique_ptr<FrameDecoder> FrameDecoder::Make(const BITMAPINFOHEADER& format) {
  const std::optional<FrameCodec> codec = ClassifyFrames(format);
  if (!codec) return nullptr;
  const int width = Width(format), height = Height(format), bits = format.biBitCount;
  switch (*codec) {
    case FrameCodec::Cinepak: return std::make_unique<CodecDecoder<CinepakDecoder>>(width, height);
    case FrameCodec::MsVideo1: return std::make_unique<CodecDecoder<MsVideo1Decoder>>(width, height);
    case FrameCodec::RunLength8: return std::make_unique<CodecDecoder<MsRleDecoder>>(width, height, ColourTable(format));
    case FrameCodec::Jpeg: return std::make_unique<CodecDecoder<JpegFrameDecoder>>(width, height);
    case FrameCodec::TopDownRows:
    case FrameCodec::BottomUpRows: {
      const bool topDown = *codec == FrameCodec::TopDownRows;
      const VideoPalette palette = bits == 8 ? ColourTable(format) : VideoPalette{};
      return std::make_unique<CodecDecoder<RawVideoDecoder>>(width, height, bits, topDown, palette);
    }
  }
  return nullptr;
}

BITMAPINFOHEADER OutputFormat(const BITMAPINFOHEADER& input) {
  BITMAPINFOHEADER output{};
  output.biSize = sizeof output;
  output.biWidth = input.biWidth;
  output.biHeight = input.biHeight;
  output.biPlanes = 1;
  output.biBitCount = 32;
  output.biCompression = BI_RGB;
  output.biSizeImage = static_cast<DWORD>(input.biWidth) * static_cast<DWORD>(input.biHeight) * 4;
  return output;
}

bool IsOutputFormat(const BITMAPINFOHEADER& input, const BITMAPINFOHEADER& output) {
  return output.biCompression == BI_RGB && output.biBitCount == 32 && output.biPlanes == 1 &&
         output.biWidth == input.biWidth && std::labs(output.biHeight) == input.biHeight;
}

void WritePicture(const VideoFrame& picture, const BITMAPINFOHEADER& output, void* rows) {
  const std::size_t width = static_cast<std::size_t>(picture.width);
  const std::size_t height = static_cast<std::size_t>(picture.height);
  auto* target = static_cast<std::uint32_t*>(rows);
  for (std::size_t y = 0; y < height; ++y) {
    const std::size_t row = output.biHeight < 0 ? y : height - 1 - y;
    std::memcpy(target + row * width, picture.pixels.data() + y * width, width * 4);
  }
}
