#pragma once
#include <windows.h>

#include <memory>

#include "platform/video_view.h"

// The per-menu clip in the system's AVI window (MCIWnd): a child of
// `parent`, shown at once, without its menu and error dialogs and without
// opening other files, with or without its play bar. Opening sizes it to
// the clip's frame plus the bar (and its border). Every clip is read
// through our clip reader and, for the codecs of ours, decoded by our
// decompressor (win32_clip_reader.h, win32_video_decompressor.h).
std::unique_ptr<VideoView> CreateWin32VideoView(HWND parent, bool playBar);
