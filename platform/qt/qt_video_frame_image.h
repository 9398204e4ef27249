#pragma once
#include <QImage>

class QVideoFrame;

// The picture of a decoded frame, or a null image when it cannot be read.
// Qt's own conversion is used for every layout but planar 4:2:2, which Qt
// 6.4 reads past the end of its buffer; that one is converted here.
QImage FrameToImage(const QVideoFrame& frame);
