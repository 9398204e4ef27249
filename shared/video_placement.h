#pragma once

// Where the video view goes in the dialog's client area of cw x ch pixels,
// for a view of w x h pixels: centred along one axis and one twentieth of
// the client size away from the chosen edge. Each half is taken separately
// and every division truncates toward zero, so a clip wider than the client
// area gets a negative x. An alignment outside 1..5 covers the whole client
// area.
struct VideoPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const VideoPlacement&, const VideoPlacement&) = default;
};

VideoPlacement PlaceVideo(int alignment, int cw, int ch, int w, int h);
