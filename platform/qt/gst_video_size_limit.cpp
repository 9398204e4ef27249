#include "platform/qt/gst_video_size_limit.h"

#include <optional>
#include <span>
#include <string>

#include "media/jpeg_frame_size.h"
#include "media/video_frame.h"
#include "platform/qt/gst_functions.h"

namespace {

// A format with a picture size beyond the limit. A demuxer's stream tells
// the size its header claims, which is what the old codecs' decoders
// allocate; a decoder's output tells what it really made (a Motion JPEG
// frame has a size of its own).
bool Oversized(GstCaps* caps) {
  const GstStructure* structure = caps ? Gst().gst_caps_get_structure(caps, 0) : nullptr;
  if (structure == nullptr) return false;
  int width = 0;
  int height = 0;
  if (!Gst().gst_structure_get_int(structure, "width", &width) ||
      !Gst().gst_structure_get_int(structure, "height", &height))
    return false;
  return !IsDecodableFrameSize(width, height);
}

// The error goes straight to the outermost bin, the pipeline: a decoder
// bin keeps back errors of the elements it is still starting, as those
// of a decoder it may replace, and the demuxer is one of them.
void PostTooLarge(GstPad* pad) {
  GstElement* element = Gst().gst_pad_get_parent_element(pad);
  if (element == nullptr) return;
  GstElement* pipeline = GST_ELEMENT(Gst().gst_object_ref(element));
  while (GstObject* parent = Gst().gst_object_get_parent(GST_OBJECT(pipeline))) {
    Gst().gst_object_unref(pipeline);
    pipeline = GST_ELEMENT(parent);
  }
  const std::string text =
      "The clip's picture is wider or taller than " + std::to_string(kLargestVideoSide) + " pixels.";
  GError* error = Gst().g_error_new_literal(Gst().gst_stream_error_quark(), GST_STREAM_ERROR_FORMAT, text.c_str());
  Gst().gst_element_post_message(pipeline, Gst().gst_message_new_error(GST_OBJECT(element), error, nullptr));
  Gst().g_error_free(error);
  Gst().gst_object_unref(pipeline);
  Gst().gst_object_unref(element);
}

// A decoder's larger output format goes no further and fails the push (and
// every push after it, which sends it again), so that the decoder neither
// agrees on it nor allocates frames of it.
GstPadProbeReturn RefuseOversizedOutput(GstPad* pad, GstPadProbeInfo* info, gpointer) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  if (event == nullptr || GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
  GstCaps* caps = nullptr;
  Gst().gst_event_parse_caps(event, &caps);
  if (!Oversized(caps)) return GST_PAD_PROBE_OK;
  PostTooLarge(pad);
  UnrefMiniObject(event);
  GST_PAD_PROBE_INFO_FLOW_RETURN(info) = GST_FLOW_NOT_NEGOTIATED;
  return GST_PAD_PROBE_HANDLED;
}

// What the probe of one demuxed video stream knows.
struct DemuxedStream {
  bool refused = false;
  bool jpeg = false;  // Motion JPEG: each frame states its own size
};

bool OversizedJpeg(GstBuffer* buffer) {
  GstMapInfo map;
  if (!Gst().gst_buffer_map(buffer, &map, GST_MAP_READ)) return false;
  const std::optional<JpegFrameSize> size = ReadJpegFrameSize(std::span(map.data, map.size));
  Gst().gst_buffer_unmap(buffer, &map);
  return size && (size->width > kLargestVideoSide || size->height > kLargestVideoSide);
}

// A demuxer's stream beyond the limit keeps its format, which its pad was
// handed on with before this probe came, but none of its frames passes,
// so that nothing downstream decodes or allocates for them; nor does its
// end, on which a decoder bin would hand on a decoder that never said
// what it makes. A Motion JPEG frame larger than the limit refuses its
// stream before it is decoded.
GstPadProbeReturn RefuseOversizedStream(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
  DemuxedStream& stream = *static_cast<DemuxedStream*>(data);
  if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
    if (!stream.refused && stream.jpeg && OversizedJpeg(GST_PAD_PROBE_INFO_BUFFER(info))) {
      stream.refused = true;
      PostTooLarge(pad);
    }
    return stream.refused ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
  }
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  if (event != nullptr && GST_EVENT_TYPE(event) == GST_EVENT_EOS && stream.refused) return GST_PAD_PROBE_DROP;
  if (event == nullptr || GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
  GstCaps* caps = nullptr;
  Gst().gst_event_parse_caps(event, &caps);
  const GstStructure* structure = caps ? Gst().gst_caps_get_structure(caps, 0) : nullptr;
  stream.jpeg = structure != nullptr && Gst().gst_structure_has_name(structure, "image/jpeg");
  stream.refused = Oversized(caps);
  if (stream.refused) PostTooLarge(pad);
  return GST_PAD_PROBE_OK;
}

void DemuxerPadAdded(GstElement*, GstPad* pad, gpointer) {
  if (!IsVideoStreamPad(pad)) return;
  Gst().gst_pad_add_probe(
      pad, static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
      RefuseOversizedStream, new DemuxedStream(), [](gpointer data) { delete static_cast<DemuxedStream*>(data); });
}

// A decoder bin plugs no decoder for a stream beyond the limit: it hands
// the stream on undecoded, which nothing takes, so that no decoder
// allocates for it (a decoder's own buffers come before its output
// format). The bin stops asking at the first answer other than "try".
constexpr gint kTryFactory = 0;     // GST_AUTOPLUG_SELECT_TRY
constexpr gint kExposeStream = 1;  // GST_AUTOPLUG_SELECT_EXPOSE
gint SelectUnlessOversized(GstElement*, GstPad*, GstCaps* caps, GstElementFactory*, gpointer) {
  return Oversized(caps) ? kExposeStream : kTryFactory;
}

bool IsVideoDecoder(GstElementFactory* factory) {
  const gchar* klass = Gst().gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  return klass != nullptr && Gst().g_strstr_len(klass, -1, "Decoder") != nullptr &&
         Gst().g_strstr_len(klass, -1, "Video") != nullptr;
}

// Runs for every element any bin of the process adds.
gboolean ElementAdded(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 2) return TRUE;
  auto* element = static_cast<GstElement*>(Gst().g_value_get_object(&values[1]));
  GstElementFactory* factory = element ? Gst().gst_element_get_factory(element) : nullptr;
  if (factory == nullptr) return TRUE;
  if (Gst().g_strcmp0(GST_OBJECT_NAME(factory), "avidemux") == 0) {
    ConnectSignal(element, "pad-added", G_CALLBACK(DemuxerPadAdded));
  } else if (Gst().g_strcmp0(GST_OBJECT_NAME(factory), "decodebin") == 0) {
    ConnectSignal(element, "autoplug-select", G_CALLBACK(SelectUnlessOversized));
  } else if (IsVideoDecoder(factory)) {
    if (GstPad* source = Gst().gst_element_get_static_pad(element, "src")) {
      Gst().gst_pad_add_probe(source, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, RefuseOversizedOutput, nullptr, nullptr);
      Gst().gst_object_unref(source);
    }
  }
  return TRUE;  // stays for the next element
}

}  // namespace

void LimitVideoSizes() {
  static const bool installed = [] {
    const guint signal = Gst().g_signal_lookup("element-added", Gst().gst_bin_get_type());
    return signal != 0 && Gst().g_signal_add_emission_hook(signal, 0, ElementAdded, nullptr, nullptr) != 0;
  }();
  (void)installed;
}
