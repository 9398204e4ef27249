#pragma once
// The BMPs the player reads, made from the PNG and JPEG pictures authors
// have: what lies where a menu's BMP should be, and the writing of the BMP.
#include <optional>
#include <string>

#include "base/rgb_picture.h"
#include "common/foreign_picture.h"

struct ConversionPlan {
  std::string target;  // the BMP to make, as the editor names it
  std::string source;  // the PNG or JPEG picture
  ForeignFormat format;
  // The name the picture takes when it lies under the BMP's own name, so
  // that the BMP can take that name and the picture is kept; none when it
  // lies beside it.
  std::optional<std::string> keptAs;
};

// What a BMP that cannot be loaded could be made from: the file of that
// name when it is a PNG or JPEG, else such a picture beside it under its
// name with ".png", ".jpg" or ".jpeg" (any letter case); none otherwise.
std::optional<ConversionPlan> PlanConversion(const std::string& target);

// The name of the BMP a picture's file would be: its extension, whatever
// it is, replaced by ".bmp"; a name ending in ".bmp" stays.
std::string BmpNameFor(const std::string& path);

// Stores the picture as the plan's BMP, moving a picture under the BMP's
// name to its kept name first (and back when the BMP cannot be written).
// An empty text when it was made, else why not, as a sentence.
std::string CarryOut(const ConversionPlan& plan, const RgbPicture& picture);
