#pragma once
#include <gst/gst.h>
#include <gst/video/video.h>

// The functions of GStreamer, and of GLib under it, that the Qt layer calls.
// The programs do not link them: opening those libraries and their own
// costs every start-up some milliseconds, which a project without a clip
// or a sound never needs. They are looked up in the system's libraries
// (platform/qt/gst_libraries.h) when the first clip or sound asks for them.
//
// Code that calls them uses the table below, never the functions' own
// names, nor the headers' macros and inline functions that call functions
// or read variables of the libraries (the inline ref and unref functions,
// the type macros, the debug macros); the link fails on any that slip in.
// The type-checking casts are plain casts here (G_DISABLE_CAST_CHECKS, set
// by platform/qt/CMakeLists.txt).
#define MENURUN_GSTREAMER_FUNCTIONS(F)             \
  F(g_error_free)                                  \
  F(g_error_new_literal)                           \
  F(g_filename_from_uri)                           \
  F(g_free)                                        \
  F(g_object_set)                                  \
  F(g_signal_add_emission_hook)                    \
  F(g_signal_connect_data)                         \
  F(g_signal_lookup)                               \
  F(g_strcmp0)                                     \
  F(g_strstr_len)                                  \
  F(g_type_register_static_simple)                 \
  F(g_value_get_boxed)                             \
  F(g_value_get_object)                            \
  F(_gst_debug_category_new)                       \
  F(gst_bin_get_by_name)                           \
  F(gst_bin_get_type)                              \
  F(gst_buffer_copy_into)                          \
  F(gst_buffer_get_type)                           \
  F(gst_buffer_map)                                \
  F(gst_buffer_new_allocate)                       \
  F(gst_buffer_unmap)                              \
  F(gst_bus_pop_filtered)                          \
  F(gst_caps_from_string)                          \
  F(gst_caps_get_structure)                        \
  F(gst_caps_new_simple)                           \
  F(gst_caps_set_simple)                           \
  F(gst_debug_category_get_threshold)              \
  F(gst_debug_log)                                 \
  F(gst_element_class_add_pad_template)            \
  F(gst_element_class_add_static_pad_template)     \
  F(gst_element_class_set_static_metadata)         \
  F(gst_element_factory_get_metadata)              \
  F(gst_element_get_bus)                           \
  F(gst_element_get_factory)                       \
  F(gst_element_get_static_pad)                    \
  F(gst_element_post_message)                      \
  F(gst_element_register)                          \
  F(gst_element_set_state)                         \
  F(gst_event_new_caps)                            \
  F(gst_event_parse_caps)                          \
  F(gst_fraction_get_type)                         \
  F(gst_init)                                      \
  F(gst_message_new_error)                         \
  F(gst_mini_object_unref)                         \
  F(gst_object_get_name)                           \
  F(gst_object_get_parent)                         \
  F(gst_object_ref)                                \
  F(gst_object_unref)                              \
  F(gst_pad_add_probe)                             \
  F(gst_pad_get_parent_element)                    \
  F(gst_pad_peer_query)                            \
  F(gst_pad_template_new)                          \
  F(gst_parse_launch)                              \
  F(gst_plugin_register_static)                    \
  F(gst_query_new_uri)                             \
  F(gst_query_parse_uri)                           \
  F(gst_stream_error_quark)                        \
  F(gst_structure_get_fraction)                    \
  F(gst_structure_get_int)                         \
  F(gst_structure_get_string)                      \
  F(gst_structure_get_value)                       \
  F(gst_structure_has_name)                        \
  F(gst_video_codec_state_unref)                   \
  F(gst_video_decoder_allocate_output_frame)       \
  F(gst_video_decoder_drop_frame)                  \
  F(gst_video_decoder_finish_frame)                \
  F(gst_video_decoder_get_output_state)            \
  F(gst_video_decoder_get_type)                    \
  F(gst_video_decoder_negotiate)                   \
  F(gst_video_decoder_set_output_state)            \
  F(gst_video_decoder_set_packetized)              \
  F(gst_video_frame_map)                           \
  F(gst_video_frame_unmap)

// One entry per function, under the function's own name and of its type.
struct GstFunctions {
#define MENURUN_GSTREAMER_ENTRY(name) decltype(&::name) name;
  MENURUN_GSTREAMER_FUNCTIONS(MENURUN_GSTREAMER_ENTRY)
#undef MENURUN_GSTREAMER_ENTRY
};

// Opens the libraries and looks every function up, the first time; true
// once all are there. False, every time, where a library or a function is
// missing: then nothing of GStreamer runs, and clips and sounds play as
// where GStreamer cannot play them.
bool LoadGstreamer();

// The functions; only after LoadGstreamer said true.
const GstFunctions& Gst();

// Gives back one reference of caps, an event, a buffer, a query or a
// message (the headers' own unref functions are inline callers of this).
template <typename MiniObject>
void UnrefMiniObject(MiniObject* object) {
  Gst().gst_mini_object_unref(GST_MINI_OBJECT_CAST(object));
}

// g_signal_connect without data (a macro of g_signal_connect_data).
void ConnectSignal(gpointer instance, const char* signal, GCallback handler);

// Whether a demuxer's pad is one of its video streams ("video_0", ...).
bool IsVideoStreamPad(GstPad* pad);
