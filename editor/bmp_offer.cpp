// A menu's picture that the player cannot read, made into the BMP it
// reads, when the author agrees: a PNG or JPEG beside the missing BMP or
// under the BMP's own name.
#include <vector>

#include "base/file_names.h"
#include "common/bmp_encoding.h"
#include "common/foreign_picture.h"
#include "editor/editor_dialog.h"
#include "editor/picture_conversion.h"
#include "platform/message_boxes.h"

namespace {

std::string NameOf(const std::string& path) { return path.substr(DirectoryOf(path).size()); }

std::string Situation(const ConversionPlan& plan) {
  const std::string format = ForeignFormatName(plan.format);
  if (plan.keptAs)
    return NameOf(plan.target) + " is a " + format + " picture, not a BMP; the picture is kept as " +
           NameOf(*plan.keptAs) + ".";
  return NameOf(plan.source) + ", a " + format + " picture, lies where " + NameOf(plan.target) + " is missing.";
}

}  // namespace

EditorDialog::Conversion EditorDialog::offerBmpFrom(const std::string& target, const std::string& partner) {
  const std::optional<ConversionPlan> asked = PlanConversion(target);
  if (!asked) return Conversion::NotOffered;
  std::vector<ConversionPlan> plans{*asked};
  // The normal picture goes with it, where it lies in the same state.
  if (const std::optional<ConversionPlan> normal = PlanConversion(partner)) plans.push_back(*normal);
  return offerConversions(plans);
}

void EditorDialog::offerNormalPicture(const std::string& partner) {
  if (const std::optional<ConversionPlan> plan = PlanConversion(partner)) offerConversions({*plan});
}

EditorDialog::Conversion EditorDialog::offerConversions(const std::vector<ConversionPlan>& plans) {
  std::string question = "The player shows BMP pictures only. ";
  std::string targets;
  for (const ConversionPlan& plan : plans) {
    question += Situation(plan) + " ";
    targets += (targets.empty() ? "" : " and ") + NameOf(plan.target);
  }
  question += "Make " + targets + " from " + (plans.size() == 1 ? "it" : "them") + "?";
  if (platform().messages.ShowMessageBox(question, kMessageBoxYesNo) != kIdYes) return Conversion::Declined;

  for (const ConversionPlan& plan : plans) {
    const std::optional<RgbPicture> picture = platform().pictures.DecodePicture(plan.source, kLargestEncodedSide);
    const std::string failure = picture ? CarryOut(plan, *picture)
                                        : NameOf(plan.source) + " could not be read as a " +
                                              ForeignFormatName(plan.format) + " picture, so no BMP was made of it.";
    if (!failure.empty()) {
      platform().messages.ShowMessageBox(failure, kMessageBoxOk);
      return Conversion::Failed;
    }
  }
  return Conversion::Made;
}
