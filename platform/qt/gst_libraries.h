#pragma once

// The system's libraries the Qt layer opens, by soname, when the first clip
// or sound needs GStreamer (platform/qt/gst_functions.h): the programs link
// none of them, so a hand-on copy must carry them all the same.
inline constexpr const char* kGstreamerLibraries[] = {"libgstvideo-1.0.so.0", "libgstreamer-1.0.so.0",
                                                      "libgobject-2.0.so.0", "libglib-2.0.so.0"};
