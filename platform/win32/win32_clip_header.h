#pragma once
// How the clip reader presents a clip's header to the system's video
// window: so that our decompressor is the one asked for the frames, and so
// that no header field leads the window or a decoder past the file.
#include <optional>
#include <vector>

#include "media/avi_video_format.h"
#include "platform/win32/win32_clip_reader.h"

// The bytes presented in place of the file's. None for a clip not to play:
// a frame of no pixels or wider or taller than kLargestVideoSide, or
// palette video without a colour table.
//  - Uncompressed rows of 8, 16, 24 or 32 bits take our own codes (which
//    say whether the rows are stored top-down) and a positive height.
//  - A codec of ours is named as the code we install it under in the
//    stream header too, whatever encoder name the file gives.
//  - A colour table is stated as long as the file holds it.
std::optional<std::vector<HeaderPatch>> PresentedHeader(const AviVideoFormat& format);
