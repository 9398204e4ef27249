#include "tools/clip_encoder.h"

#include <QProcess>
#include <cstdio>

#include "tools/menu_art.h"

bool EncodeClip(const DemoClip& clip, const QString& path) {
  const QString size = QString("%1x%2").arg(clip.width).arg(clip.height);
  QProcess ffmpeg;
  ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size, "-r",
                          QString::number(clip.framesPerSecond), "-i", "-", "-c:v", "mjpeg", "-q:v", "3",
                          "-pix_fmt", "yuvj420p", path});
  if (!ffmpeg.waitForStarted()) {
    std::fprintf(stderr, "make_demo: cannot start ffmpeg for %s\n", qPrintable(path));
    return false;
  }
  for (int index = 0; index < clip.frameCount; ++index) {
    const QImage frame = PaintClipFrame(clip, index);
    for (int y = 0; y < frame.height(); ++y) {
      ffmpeg.write(reinterpret_cast<const char*>(frame.constScanLine(y)), qint64(frame.width()) * 3);
    }
    ffmpeg.waitForBytesWritten(-1);
  }
  ffmpeg.closeWriteChannel();
  const bool finished = ffmpeg.waitForFinished(-1);
  if (!finished || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
    std::fprintf(stderr, "make_demo: ffmpeg failed on %s\n", qPrintable(path));
    return false;
  }
  return true;
}
