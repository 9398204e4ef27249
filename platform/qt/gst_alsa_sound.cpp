#include "platform/qt/gst_alsa_sound.h"

#include "platform/qt/gst_functions.h"
#include "platform/qt/qt_video_backend.h"

AlsaSound::~AlsaSound() { Stop(); }

bool AlsaSound::Play(const std::string& path) {
  Stop();
  // GStreamer set up as the clips have it, with its plugins of a hand-on copy.
  if (!SelectMediaBackend()) return false;
  GError* error = nullptr;
  pipeline_ =
      Gst().gst_parse_launch("filesrc name=source ! wavparse ! audioconvert ! audioresample ! alsasink", &error);
  if (error) {
    Gst().g_error_free(error);
    Stop();
    return false;
  }
  GstElement* source = Gst().gst_bin_get_by_name(GST_BIN(pipeline_), "source");
  Gst().g_object_set(source, "location", path.c_str(), nullptr);
  Gst().gst_object_unref(source);
  ended_ = false;
  // The sink opens the device on the way to playing: a machine without one
  // fails here, at once.
  if (Gst().gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    Stop();
    return false;
  }
  return true;
}

void AlsaSound::Stop() {
  if (!pipeline_) return;
  Gst().gst_element_set_state(pipeline_, GST_STATE_NULL);
  Gst().gst_object_unref(pipeline_);
  pipeline_ = nullptr;
}

bool AlsaSound::IsPlaying() {
  if (!pipeline_ || ended_) return false;
  GstBus* bus = Gst().gst_element_get_bus(pipeline_);
  GstMessage* message =
      Gst().gst_bus_pop_filtered(bus, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  Gst().gst_object_unref(bus);
  if (message) {
    UnrefMiniObject(message);
    ended_ = true;
  }
  return !ended_;
}
