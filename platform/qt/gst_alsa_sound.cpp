#include "platform/qt/gst_alsa_sound.h"

#include <gst/gst.h>

#include "platform/qt/qt_video_backend.h"

AlsaSound::~AlsaSound() { Stop(); }

bool AlsaSound::Play(const std::string& path) {
  Stop();
  // GStreamer set up as the clips have it, with its plugins of a hand-on copy.
  SelectMediaBackend();
  GError* error = nullptr;
  pipeline_ = gst_parse_launch("filesrc name=source ! wavparse ! audioconvert ! audioresample ! alsasink", &error);
  if (error) {
    g_error_free(error);
    Stop();
    return false;
  }
  GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline_), "source");
  g_object_set(source, "location", path.c_str(), nullptr);
  gst_object_unref(source);
  ended_ = false;
  // The sink opens the device on the way to playing: a machine without one
  // fails here, at once.
  if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    Stop();
    return false;
  }
  return true;
}

void AlsaSound::Stop() {
  if (!pipeline_) return;
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  gst_object_unref(pipeline_);
  pipeline_ = nullptr;
}

bool AlsaSound::IsPlaying() {
  if (!pipeline_ || ended_) return false;
  GstBus* bus = gst_element_get_bus(pipeline_);
  GstMessage* message =
      gst_bus_pop_filtered(bus, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  gst_object_unref(bus);
  if (message) {
    gst_message_unref(message);
    ended_ = true;
  }
  return !ended_;
}
