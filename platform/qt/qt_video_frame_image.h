#pragma once
#include <QImage>

class QVideoFrame;

// The picture of a decoded frame, or a null image when it cannot be read.
// The YUV layouts that decoders give (planar 4:2:0 and 4:2:2, NV12, NV21,
// UYVY, YUYV, AYUV) are converted here with integer tables, as cheaply as
// GStreamer's own converter; other layouts through Qt's conversion.
QImage FrameToImage(const QVideoFrame& frame);
