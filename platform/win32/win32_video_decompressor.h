#pragma once
// Our decoders of the old AVI codecs as a Video for Windows decompressor of
// this process, so that the system's video window plays clips in codecs
// the system does not decode (Motion JPEG on a stock Windows) and decodes
// the others as the Linux player does.
//
// Which decoder a clip gets: a decompressor installed by a process comes
// before the system's for the same code, so ours decode Cinepak ("cvid"),
// Microsoft Video 1 in its 16-bit form ("CRAM", "MSVC"), 8-bit run-length
// ("mrle") and Motion JPEG ("MJPG", through the system's image decoder),
// and the uncompressed clips the clip reader presents under our own codes.
// Frames ours refuse (Microsoft Video 1 in 8 bits, sizes past
// kLargestVideoSide) fall to whatever the system has.
#include <windows.h>

// Installs the decompressor for every code above, once for the process;
// later calls do nothing.
void InstallVideoDecompressors();

// The driver procedure installed: the messages of a decompressor
// (ICM_DECOMPRESS_QUERY, _GET_FORMAT, _BEGIN, ICM_DECOMPRESS, _END) and of a
// driver (DRV_OPEN, DRV_CLOSE, ...). Open only for decompressing.
LRESULT CALLBACK VideoDecompressorProc(DWORD_PTR driverId, HDRVR driver, UINT message, LPARAM first, LPARAM second);
