#pragma once

// Registers, once per process, a GStreamer video decoder element for the
// old AVI codecs the player decodes itself (Cinepak, Microsoft Video 1,
// 8-bit Microsoft RLE, whose libav decoder loses the palette), so
// that the media backend plays such clips without GStreamer's libav
// plugin and the codec libraries it drags in. Call before the first clip
// is opened; it loads and initialises GStreamer if nothing has. False
// where GStreamer cannot be loaded (platform/qt/gst_functions.h).
bool RegisterOldCodecDecoders();
