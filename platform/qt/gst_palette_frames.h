#pragma once

// GStreamer's AVI demuxer hands 8-bit palette frames on without their
// palette, so nothing after it can show them. This watches every AVI
// demuxer that any pipeline of the process adds, and turns such a stream
// into 32-bit frames with the palette read from the file's header.
// Call once after GStreamer is initialised.
void ExpandAviPaletteFrames();
