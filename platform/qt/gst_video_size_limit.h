#pragma once

// Holds every clip of the process to the video limit (media/video_frame.h):
// the video streams an AVI demuxer hands on, as their headers claim them,
// and the pictures every video decoder puts out. A stream whose format is larger fails with an error
// where that format is announced, before a frame of it is allocated, so
// that its clip fails at once. Call once after GStreamer is initialised.
void LimitVideoSizes();
