#pragma once
#include <memory>

#include "platform/video_view.h"

class QWidget;

// A child view of `parent` that plays one clip, with or without a play bar
// below the frame. Shown at once.
std::unique_ptr<VideoView> CreateQtVideoView(QWidget& parent, bool playBar);
