#pragma once
#include <string>

// Why a picture file gives no picture, or gives one that cannot be shown.
enum class BitmapProblem {
  Missing,             // no file of that name
  NotRegularFile,      // a folder, FIFO, device or socket
  CannotOpen,          // there, but it cannot be opened
  TooShort,            // fewer than the 14 bytes of a file header
  NotBitmap,           // does not begin with "BM"
  FileTooLong,         // longer than 4 GB, more than a 32-bit length tells
  TooManyPixels,       // its header asks for more pixel bytes than kLargestPixelBytes
  ShortRead,           // ended before the length it had when it was opened
  ReadFault,           // the file layer failed while it was read
  OutOfMemory,         // no memory for its block
  UnknownHeaderSize,   // loads, but its header is of no layout the painting knows
  UnsupportedFormat,   // loads, but its bit count or compression cannot be painted
};

// The most bytes of pixels a picture's header may ask for; a picture that
// needs more counts as unreadable, so that no header can make a small file
// cost gigabytes.
inline constexpr unsigned long long kLargestPixelBytes = 256ull * 1024 * 1024;

// The reason as the tail of a sentence about the file: "it does not begin
// with \"BM\"".
std::string BitmapProblemText(BitmapProblem problem);
