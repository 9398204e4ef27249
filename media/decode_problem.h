#pragma once
#include <optional>
#include <string>

// Why a decoder did not decode a frame whole. What was decoded before the
// fault stays in the picture.
enum class DecodeProblem {
  FrameSizeOutOfRange,  // the stream's frame size is below 1 or above kLargestVideoSide: no picture was made
  UnknownRowFormat,     // uncompressed rows of a bit count other than 8, 16, 24 and 32
  DataEnds,             // the data ends inside a header, a code, a block or the rows
  TooManyStrips,        // a Cinepak frame states more strips than any encoder writes
  SizeBelowHeader,      // a Cinepak strip or chunk states a size smaller than its own header
};

// The reason as the tail of a sentence about the frame: "its data ends
// before the frame does".
std::string DecodeProblemText(DecodeProblem problem);

// What decoding one frame came to: the whole frame, or why not.
class DecodeResult {
 public:
  DecodeResult() = default;  // the whole frame
  // Not explicit, so that a decoder returns its reason as its result.
  DecodeResult(DecodeProblem problem) : problem_(problem) {}
  explicit operator bool() const { return !problem_; }
  std::optional<DecodeProblem> problem() const { return problem_; }
  friend bool operator==(const DecodeResult&, const DecodeResult&) = default;

 private:
  std::optional<DecodeProblem> problem_;
};
