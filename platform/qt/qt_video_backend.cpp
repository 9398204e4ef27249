#include "platform/qt/qt_video_backend.h"

#include <QByteArray>
#include <QtGlobal>

#include "platform/qt/gst_old_codecs.h"

namespace {

void SetUnlessSet(const char* name, const QByteArray& value) {
  if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

}  // namespace

bool SelectMediaBackend() {
  SetUnlessSet("QT_MEDIA_BACKEND", QByteArrayLiteral("gstreamer"));
  // One above GST_RANK_PRIMARY (256), where jpegdec stands.
  SetUnlessSet("GST_PLUGIN_FEATURE_RANK", QByteArrayLiteral("avdec_mjpeg:257"));
  return RegisterOldCodecDecoders();
}
