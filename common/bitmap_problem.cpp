#include "common/bitmap_problem.h"

std::string BitmapProblemText(BitmapProblem problem) {
  switch (problem) {
    case BitmapProblem::Missing: return "it is missing";
    case BitmapProblem::NotRegularFile: return "it is not a regular file";
    case BitmapProblem::CannotOpen: return "it cannot be opened";
    case BitmapProblem::TooShort: return "it is shorter than the 14 bytes of a file header";
    case BitmapProblem::NotBitmap: return "it does not begin with \"BM\"";
    case BitmapProblem::FileTooLong: return "it is longer than 4 GB";
    case BitmapProblem::TooManyPixels: return "its header asks for more than 256 MB of pixels";
    case BitmapProblem::ShortRead: return "it ended before the length it had when it was opened";
    case BitmapProblem::ReadFault: return "reading it failed";
    case BitmapProblem::OutOfMemory: return "no memory could be had for it";
    case BitmapProblem::UnknownHeaderSize: return "its header size is none that the painting knows";
    case BitmapProblem::UnsupportedFormat: return "its bit count or compression cannot be painted";
  }
  return "it cannot be read";
}
