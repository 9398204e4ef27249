#include "media/decode_problem.h"

#include "media/video_frame.h"

std::string DecodeProblemText(DecodeProblem problem) {
  switch (problem) {
    case DecodeProblem::FrameSizeOutOfRange:
      return "its frame size is below 1 or above " + std::to_string(kLargestVideoSide) + " pixels a side";
    case DecodeProblem::UnknownRowFormat: return "its rows have a bit count other than 8, 16, 24 and 32";
    case DecodeProblem::DataEnds: return "its data ends before the frame does";
    case DecodeProblem::TooManyStrips: return "it states more than 32 strips";
    case DecodeProblem::SizeBelowHeader: return "a strip or chunk states a size smaller than its own header";
  }
  return "it cannot be decoded";
}
