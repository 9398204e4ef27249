#pragma once
// The frames our video decompressor takes, as a bitmap header describes
// them, and their decoding into the one output format it gives: 32-bit
// rows of blue, green, red and an unused byte.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "media/avi_video_format.h"
#include "media/video_frame.h"

// The codes under which the clip reader (platform/win32/win32_clip_reader.h)
// presents uncompressed video, so that its frames come to our decoder: the
// system's own drawing of such frames fails for rows stored top-down and,
// on some systems, for 16- and 24-bit rows.
constexpr std::uint32_t kOwnTopDownRows = FourCharacterCode("mrTD");
constexpr std::uint32_t kOwnBottomUpRows = FourCharacterCode("mrBU");

enum class FrameCodec { Cinepak, MsVideo1, RunLength8, Jpeg, TopDownRows, BottomUpRows };
constexpr FrameCodec kFrameCodecs[] = {FrameCodec::Cinepak, FrameCodec::MsVideo1, FrameCodec::RunLength8,
                                       FrameCodec::Jpeg, FrameCodec::TopDownRows, FrameCodec::BottomUpRows};

// The code the decompressor is installed under for a codec, which the clip
// reader names in stream headers so that ours is the one chosen.
std::uint32_t InstalledCode(FrameCodec codec);

// The codec of frames in `format`; none for a compression that is no codec
// of ours, a bit depth the codec does not code, a picture of no pixels or
// wider or taller than kLargestVideoSide, or a header size no bitmap header
// has. Run-length and 8-bit rows read their colour table after the header:
// biClrUsed entries, or 256 when it is 0.
std::optional<FrameCodec> ClassifyFrames(const BITMAPINFOHEADER& format);

// One stream's decoder: later frames of most codecs build on earlier ones.
class FrameDecoder {
 public:
  virtual ~FrameDecoder() = default;
  // None when ClassifyFrames refuses the format.
  static std::unique_ptr<FrameDecoder> Make(const BITMAPINFOHEADER& format);
  // Decodes a frame over the last picture. False when the frame has a
  // fault; what was decoded before the fault stays.
  virtual bool Decode(std::span<const std::uint8_t> frame) = 0;
  virtual const VideoFrame& picture() const = 0;
};

// The output format for frames of `input`: its size, rows bottom-up.
BITMAPINFOHEADER OutputFormat(const BITMAPINFOHEADER& input);

// Whether `output` is a format we write frames of `input` in: 32-bit rows
// of its size, bottom-up or (a negative height) top-down.
bool IsOutputFormat(const BITMAPINFOHEADER& input, const BITMAPINFOHEADER& output);

// The picture into rows of `output` (one of IsOutputFormat's).
void WritePicture(const VideoFrame& picture, const BITMAPINFOHEADER& output, void* rows);
