#pragma once
#include <string>

#include "base/geometry.h"

// A child view of a dialog that plays one clip at a time: the replacement
// of the platform's video window. Destroying the object destroys the view.
class VideoView {
 public:
  virtual ~VideoView() = default;
  // Opens a file; the answer is known before the call returns. Afterwards
  // the view has the clip's frame size, plus the play bar when shown.
  virtual bool Open(const std::string& name) = 0;
  virtual void Close() = 0;  // closes the clip, keeps the view
  virtual void Play() = 0;   // starts playback and returns at once
  virtual void Stop() = 0;   // halts at the current frame
  // The view's rectangle; only its width and height are meaningful.
  virtual Rect WindowRect() = 0;
  // Places the view in the parent's client coordinates.
  virtual void Move(int x, int y, int width, int height, bool repaint) = 0;
};
