#pragma once
// Encodes a demo clip with ffmpeg from frames drawn here, so the clip
// matches the look of the menus.
#include <QString>

#include "tools/demo_layout.h"

// Motion JPEG in an AVI file. False, with ffmpeg's complaint on stderr,
// when ffmpeg is missing or fails.
bool EncodeClip(const DemoClip& clip, const QString& path);
