#pragma once

// Qt Multimedia chooses its backend once, when the first media object is
// made, and GStreamer reads its decoder ranks once, at start. Both are set
// here unless the user's environment already names them:
// - the GStreamer backend, since the other one garbles frames of some clips;
// - the libav Motion JPEG decoder ahead of jpegdec, which mixes up the rows
//   of 4:4:4 clips whose height is no multiple of 16 (where libav is
//   installed: a handed-on folder carries jpegdec only).
// It also loads GStreamer and registers our own decoders of the old AVI
// codecs. Call before making any media object, sound effects included.
// False where GStreamer cannot be loaded: no clip plays then, nor a sound
// through ALSA.
bool SelectMediaBackend();
