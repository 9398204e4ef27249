#pragma once
#include <QRect>
#include <functional>
#include <memory>

#include "platform/video_view.h"

class QWidget;

// Where a rectangle of the parent's client area lies in the parent widget.
using ClientToWidget = std::function<QRect(const QRect&)>;

// A child view of `parent` that plays one clip, with or without a play bar
// below the frame. Shown at once. Its size and place are in client
// coordinates; toWidget (none: the same) shows them in the widget.
std::unique_ptr<VideoView> CreateQtVideoView(QWidget& parent, bool playBar, ClientToWidget toWidget = {});
