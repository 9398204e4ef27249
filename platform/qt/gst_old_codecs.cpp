#include "platform/qt/gst_old_codecs.h"

#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "media/cinepak_decoder.h"
#include "media/msrle_decoder.h"
#include "media/msvideo1_decoder.h"
#include "platform/qt/gst_functions.h"
#include "platform/qt/gst_palette_frames.h"
#include "platform/qt/gst_video_size_limit.h"

namespace {

// The element's own debug category: GST_DEBUG=menurunoldcodecdec:4 shows
// the decode faults of every clip, and nothing is told otherwise.
GstDebugCategory* oldCodecCategory = nullptr;

using Decoder = std::variant<std::monostate, CinepakDecoder, MsVideo1Decoder, MsRleDecoder>;

// A GObject instance is C memory: the C++ state lives behind a pointer that
// start and stop make and free.
struct OldCodecDecoder {
  GstVideoDecoder parent;
  Decoder* decoder;
  bool faultTold;  // this clip's first decode fault was told
};
struct OldCodecDecoderClass {
  GstVideoDecoderClass parent;
};

OldCodecDecoder* Self(GstVideoDecoder* element) { return reinterpret_cast<OldCodecDecoder*>(element); }

// Sizes from `smallest` up to the video limit.
std::string SizeRange(int smallest) {
  const std::string range = "(int)[" + std::to_string(smallest) + ", " + std::to_string(kLargestVideoSide) + "]";
  return "width=" + range + ", height=" + range;
}

std::string SinkCaps() {
  return "video/x-cinepak, " + SizeRange(1) + "; video/x-msvideocodec, msvideoversion=(int)1, bpp=(int)16, " +
         SizeRange(4) + "; video/x-rle, layout=(string)microsoft, depth=(int)8, " + SizeRange(1);
}

// The colour table the demuxer hands on with run-length streams: entries of
// blue, green, red and an unused byte. Missing entries stay black.
VideoPalette CapsPalette(const GstStructure* structure) {
  VideoPalette palette{};
  const GValue* value = Gst().gst_structure_get_value(structure, "palette_data");
  const bool holdsBuffer = value != nullptr && G_VALUE_TYPE(value) == Gst().gst_buffer_get_type();
  GstBuffer* buffer = holdsBuffer ? GST_BUFFER_CAST(Gst().g_value_get_boxed(value)) : nullptr;
  GstMapInfo map;
  if (buffer == nullptr || !Gst().gst_buffer_map(buffer, &map, GST_MAP_READ)) return palette;
  for (std::size_t entry = 0; entry < palette.size() && entry * 4 + 3 < map.size; ++entry) {
    const std::uint8_t* quad = map.data + entry * 4;
    palette[entry] = PackRgb(quad[2], quad[1], quad[0]);
  }
  Gst().gst_buffer_unmap(buffer, &map);
  return palette;
}

gboolean Start(GstVideoDecoder* element) {
  Self(element)->decoder = new Decoder();
  Self(element)->faultTold = false;
  return TRUE;
}

gboolean Stop(GstVideoDecoder* element) {
  OldCodecDecoder* self = Self(element);
  delete self->decoder;
  self->decoder = nullptr;
  return TRUE;
}

gboolean SetFormat(GstVideoDecoder* element, GstVideoCodecState* state) {
  OldCodecDecoder* self = Self(element);
  const GstStructure* structure = Gst().gst_caps_get_structure(state->caps, 0);
  const int width = GST_VIDEO_INFO_WIDTH(&state->info);
  const int height = GST_VIDEO_INFO_HEIGHT(&state->info);
  // Refused before the pictures are allocated: the template's range does
  // not stop a format set by hand.
  if (!IsDecodableFrameSize(width, height)) return FALSE;
  if (Gst().gst_structure_has_name(structure, "video/x-cinepak")) {
    self->decoder->emplace<CinepakDecoder>(width, height);
  } else if (Gst().gst_structure_has_name(structure, "video/x-rle")) {
    self->decoder->emplace<MsRleDecoder>(width, height, CapsPalette(structure));
  } else {
    self->decoder->emplace<MsVideo1Decoder>(width, height);
  }
  GstVideoCodecState* output =
      Gst().gst_video_decoder_set_output_state(element, GST_VIDEO_FORMAT_BGRx, width, height, state);
  Gst().gst_video_codec_state_unref(output);
  return Gst().gst_video_decoder_negotiate(element);
}

// Decodes the frame's bytes over the decoder's picture and returns it; none
// before the format is known or when the buffer cannot be read. A frame
// with a fault still shows what was decoded before the fault; `result`
// says whether there was one.
const VideoFrame* DecodeInto(Decoder& decoder, GstBuffer* buffer, DecodeResult& result) {
  GstMapInfo map;
  if (!Gst().gst_buffer_map(buffer, &map, GST_MAP_READ)) return nullptr;
  const std::span<const std::uint8_t> bytes(map.data, map.size);
  const VideoFrame* picture = nullptr;
  std::visit(
      [&](auto& codec) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(codec)>, std::monostate>) {
          result = codec.Decode(bytes);
          picture = &codec.picture();
        }
      },
      decoder);
  Gst().gst_buffer_unmap(buffer, &map);
  return picture;
}

// A clip with one bad frame mostly has more, so only its first fault is
// told; the picture shows what was decoded either way.
void TellFault(OldCodecDecoder* self, const GstVideoCodecFrame* frame, DecodeProblem problem) {
  if (self->faultTold) return;
  self->faultTold = true;
  // What GST_CAT_WARNING_OBJECT does, without the variable it reads first.
  if (Gst().gst_debug_category_get_threshold(oldCodecCategory) < GST_LEVEL_WARNING) return;
  Gst().gst_debug_log(oldCodecCategory, GST_LEVEL_WARNING, __FILE__, __func__, __LINE__, G_OBJECT(self),
                      "frame %u is not decoded whole: %s (later faults of this clip are not told)",
                      frame->system_frame_number, DecodeProblemText(problem).c_str());
}

GstFlowReturn HandleFrame(GstVideoDecoder* element, GstVideoCodecFrame* frame) {
  OldCodecDecoder* self = Self(element);
  DecodeResult result;
  const VideoFrame* picture = DecodeInto(*self->decoder, frame->input_buffer, result);
  if (const std::optional<DecodeProblem> problem = result.problem()) TellFault(self, frame, *problem);
  if (picture == nullptr) {
    Gst().gst_video_decoder_drop_frame(element, frame);
    return GST_FLOW_OK;
  }
  const GstFlowReturn allocated = Gst().gst_video_decoder_allocate_output_frame(element, frame);
  if (allocated != GST_FLOW_OK) {
    Gst().gst_video_decoder_drop_frame(element, frame);
    return allocated;
  }
  GstVideoCodecState* output = Gst().gst_video_decoder_get_output_state(element);
  GstVideoFrame mapped;
  const bool writable = Gst().gst_video_frame_map(&mapped, &output->info, frame->output_buffer, GST_MAP_WRITE);
  Gst().gst_video_codec_state_unref(output);
  if (!writable) {
    Gst().gst_video_decoder_drop_frame(element, frame);
    return GST_FLOW_ERROR;
  }
  auto* rows = static_cast<std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&mapped, 0));
  const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 0);
  const std::size_t rowBytes = static_cast<std::size_t>(picture->width) * 4;
  for (int y = 0; y < picture->height && y < GST_VIDEO_FRAME_HEIGHT(&mapped); ++y) {
    std::memcpy(rows + static_cast<std::ptrdiff_t>(y) * stride, &picture->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture->width)], rowBytes);
  }
  Gst().gst_video_frame_unmap(&mapped);
  return Gst().gst_video_decoder_finish_frame(element, frame);
}

void old_codec_decoder_class_init(gpointer klass, gpointer) {
  GstElementClass* element = GST_ELEMENT_CLASS(klass);
  GstVideoDecoderClass* decoder = GST_VIDEO_DECODER_CLASS(klass);
  GstCaps* sinkCaps = Gst().gst_caps_from_string(SinkCaps().c_str());
  Gst().gst_element_class_add_pad_template(element,
                                           Gst().gst_pad_template_new("sink", GST_PAD_SINK, GST_PAD_ALWAYS, sinkCaps));
  UnrefMiniObject(sinkCaps);
  static GstStaticPadTemplate source =
      GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS(GST_VIDEO_CAPS_MAKE("BGRx")));
  Gst().gst_element_class_add_static_pad_template(element, &source);
  Gst().gst_element_class_set_static_metadata(element, "Old AVI codec decoder", "Codec/Decoder/Video",
                                              "Decodes Cinepak, Microsoft Video 1 and Microsoft RLE", "menurun");
  decoder->start = Start;
  decoder->stop = Stop;
  decoder->set_format = SetFormat;
  decoder->handle_frame = HandleFrame;
}

void old_codec_decoder_init(GTypeInstance* instance, gpointer) {
  OldCodecDecoder* self = reinterpret_cast<OldCodecDecoder*>(instance);
  self->decoder = nullptr;
  self->faultTold = false;
  Gst().gst_video_decoder_set_packetized(GST_VIDEO_DECODER(self), TRUE);
}

// What G_DEFINE_TYPE would register, without its calls of GLib by name.
GType OldCodecDecoderType() {
  static const GType type = Gst().g_type_register_static_simple(
      Gst().gst_video_decoder_get_type(), "OldCodecDecoder", sizeof(OldCodecDecoderClass),
      old_codec_decoder_class_init, sizeof(OldCodecDecoder), old_codec_decoder_init, static_cast<GTypeFlags>(0));
  return type;
}

// Ahead of libav's decoders where those are installed, so that a clip plays
// the same on every machine.
gboolean InitPlugin(GstPlugin* plugin) {
  return Gst().gst_element_register(plugin, "menurunoldcodecdec", GST_RANK_PRIMARY + 1, OldCodecDecoderType());
}

}  // namespace

bool RegisterOldCodecDecoders() {
  static const bool registered = [] {
    if (!LoadGstreamer()) return false;
    Gst().gst_init(nullptr, nullptr);
    oldCodecCategory =
        Gst()._gst_debug_category_new("menurunoldcodecdec", 0, "menurun's decoders of the old AVI codecs");
    ExpandAviPaletteFrames();
    LimitVideoSizes();
    Gst().gst_plugin_register_static(GST_VERSION_MAJOR, GST_VERSION_MINOR, "menurunoldcodecs",
                                     "Decoders of the old AVI codecs", InitPlugin, "1.0", "unknown", "menurun",
                                     "menurun", "menurun");
    return true;
  }();
  return registered;
}
