#include "platform/qt/gst_palette_frames.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "media/riff_chunks.h"
#include "media/avi_palette.h"
#include "media/video_frame.h"
#include "platform/qt/gst_functions.h"
#include "platform/qt/qt_local_file.h"

namespace {

// What one demuxer pad's probe knows: the file's palette and, once the
// stream's format said 8-bit palette frames, their size.
struct PaletteStream {
  std::optional<VideoPalette> palette;
  bool expanding = false;
  int width = 0;
  int height = 0;
};

// The local file the demuxer reads, asked of what feeds it.
std::optional<std::string> SourceFile(GstElement* demuxer) {
  GstPad* sink = Gst().gst_element_get_static_pad(demuxer, "sink");
  if (sink == nullptr) return std::nullopt;
  GstQuery* query = Gst().gst_query_new_uri();
  std::optional<std::string> path;
  if (Gst().gst_pad_peer_query(sink, query)) {
    gchar* uri = nullptr;
    Gst().gst_query_parse_uri(query, &uri);
    if (gchar* file = uri ? Gst().g_filename_from_uri(uri, nullptr, nullptr) : nullptr) {
      path = file;
      Gst().g_free(file);
    }
    Gst().g_free(uri);
  }
  UnrefMiniObject(query);
  Gst().gst_object_unref(sink);
  return path;
}

std::optional<VideoPalette> FilePalette(const std::string& path) {
  return ReadAviVideoPalette(FileStart(path, kAviHeaderBytes));
}

// The stream's format becomes 32-bit frames of the same size and rate; a
// size beyond the video limit stays as it was, for the size limit to refuse.
void ReplaceCaps(GstPadProbeInfo* info, PaletteStream& stream) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  GstCaps* caps = nullptr;
  Gst().gst_event_parse_caps(event, &caps);
  const GstStructure* structure = Gst().gst_caps_get_structure(caps, 0);
  stream.expanding = stream.palette && Gst().gst_structure_has_name(structure, "video/x-raw") &&
                     Gst().g_strcmp0(Gst().gst_structure_get_string(structure, "format"), "RGB8P") == 0 &&
                     Gst().gst_structure_get_int(structure, "width", &stream.width) &&
                     Gst().gst_structure_get_int(structure, "height", &stream.height) &&
                     IsDecodableFrameSize(stream.width, stream.height);
  if (!stream.expanding) return;
  int rateNumerator = 0, rateDenominator = 1;
  const GType fraction = Gst().gst_fraction_get_type();
  GstCaps* expanded =
      Gst().gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, stream.width,
                                "height", G_TYPE_INT, stream.height, "pixel-aspect-ratio", fraction, 1, 1, nullptr);
  if (Gst().gst_structure_get_fraction(structure, "framerate", &rateNumerator, &rateDenominator)) {
    Gst().gst_caps_set_simple(expanded, "framerate", fraction, rateNumerator, rateDenominator, nullptr);
  }
  GST_PAD_PROBE_INFO_DATA(info) = Gst().gst_event_new_caps(expanded);
  UnrefMiniObject(expanded);
  UnrefMiniObject(event);
}

// Rows of indexes, each padded to four bytes as in a bitmap, become rows
// of pixels; a frame too short for its rows is dropped.
GstPadProbeReturn ExpandFrame(GstPadProbeInfo* info, const PaletteStream& stream) {
  GstBuffer* frame = GST_PAD_PROBE_INFO_BUFFER(info);
  const std::size_t sourceStride = (static_cast<std::size_t>(stream.width) + 3) & ~std::size_t{3};
  const std::size_t rows = static_cast<std::size_t>(stream.height);
  GstMapInfo source;
  if (!Gst().gst_buffer_map(frame, &source, GST_MAP_READ)) return GST_PAD_PROBE_DROP;
  if (source.size < sourceStride * (rows - 1) + static_cast<std::size_t>(stream.width)) {
    Gst().gst_buffer_unmap(frame, &source);
    return GST_PAD_PROBE_DROP;
  }
  const std::size_t targetWords = static_cast<std::size_t>(stream.width);
  GstBuffer* expanded = Gst().gst_buffer_new_allocate(nullptr, targetWords * 4 * rows, nullptr);
  GstMapInfo target;
  if (expanded == nullptr || !Gst().gst_buffer_map(expanded, &target, GST_MAP_WRITE)) {
    Gst().gst_buffer_unmap(frame, &source);
    if (expanded) UnrefMiniObject(expanded);
    return GST_PAD_PROBE_DROP;
  }
  ExpandPaletteRows(source.data, sourceStride, stream.width, stream.height, *stream.palette,
                    reinterpret_cast<std::uint32_t*>(target.data), targetWords);
  Gst().gst_buffer_unmap(expanded, &target);
  Gst().gst_buffer_unmap(frame, &source);
  Gst().gst_buffer_copy_into(expanded, frame, GST_BUFFER_COPY_METADATA, 0, static_cast<gsize>(-1));
  GST_PAD_PROBE_INFO_DATA(info) = expanded;
  UnrefMiniObject(frame);
  return GST_PAD_PROBE_OK;
}

GstPadProbeReturn Probe(GstPad*, GstPadProbeInfo* info, gpointer data) {
  PaletteStream& stream = *static_cast<PaletteStream*>(data);
  if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) &&
      GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS) {
    ReplaceCaps(info, stream);
    return GST_PAD_PROBE_OK;
  }
  if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) && stream.expanding) return ExpandFrame(info, stream);
  return GST_PAD_PROBE_OK;
}

void PadAdded(GstElement* demuxer, GstPad* pad, gpointer) {
  if (!IsVideoStreamPad(pad)) return;
  auto stream = std::make_unique<PaletteStream>();
  if (const std::optional<std::string> path = SourceFile(demuxer)) stream->palette = FilePalette(*path);
  if (!stream->palette) return;
  Gst().gst_pad_add_probe(
      pad, static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM), Probe,
      stream.release(), [](gpointer data) { delete static_cast<PaletteStream*>(data); });
}

// Runs for every element any bin of the process adds.
gboolean ElementAdded(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 2) return TRUE;
  auto* element = static_cast<GstElement*>(Gst().g_value_get_object(&values[1]));
  GstElementFactory* factory = element ? Gst().gst_element_get_factory(element) : nullptr;
  if (factory && Gst().g_strcmp0(GST_OBJECT_NAME(factory), "avidemux") == 0) {
    ConnectSignal(element, "pad-added", G_CALLBACK(PadAdded));
  }
  return TRUE;  // stays for the next element
}

}  // namespace

void ExpandAviPaletteFrames() {
  static const bool installed = [] {
    const guint signal = Gst().g_signal_lookup("element-added", Gst().gst_bin_get_type());
    return signal != 0 && Gst().g_signal_add_emission_hook(signal, 0, ElementAdded, nullptr, nullptr) != 0;
  }();
  (void)installed;
}
