#include <optional>
#include <string>
#include <vector>

#include "base/file_names.h"
#include "checker/check_text.h"
#include "checker/checks.h"
#include "checker/menu_links.h"
#include "common/foreign_picture.h"

namespace {

const char* KindName(bool highlighted) { return highlighted ? "highlighted" : "normal"; }

int LoadedCount(const LoadedProject& project, bool highlighted) {
  return highlighted ? project.highlightCount : project.normalCount;
}

// "is not a readable bitmap (it does not begin with "BM")": what stopped
// the run at a picture that is there.
std::string UnreadableText(const LoadedProject& project, bool highlighted) {
  const std::optional<BitmapProblem>& stop =
      highlighted ? project.pictureRuns.highlighted.stop : project.pictureRuns.normal.stop;
  std::string text = "is not a readable bitmap";
  if (stop && *stop != BitmapProblem::Missing) text += " (" + BitmapProblemText(*stop) + ")";
  return text;
}

// What lies in the place of a picture that did not load, when it is a PNG
// or JPEG, with the editor's command that makes the BMP of it: "is a PNG
// picture, not a BMP: ...", "is missing, but menu2h.png, a PNG picture,
// lies in its place: ...".
std::optional<std::string> ForeignPictureText(const LoadedProject& project, int menu, bool highlighted) {
  const std::string name = PictureName(menu, highlighted);
  std::string what;
  if (project.FileExists(name)) {
    const std::optional<ForeignFormat> format = ForeignFormatOfFile(ResolveFileNameIn(project.programDir, name));
    if (!format) return std::nullopt;
    what = "is a " + std::string(ForeignFormatName(*format)) + " picture, not a BMP";
  } else {
    const std::optional<std::string> beside = ForeignPictureFor(project.programDir + name);
    if (!beside) return std::nullopt;
    const std::optional<ForeignFormat> format = ForeignFormatOfFile(*beside);
    if (!format) return std::nullopt;
    what = "is missing, but " + beside->substr(DirectoryOf(*beside).size()) + ", a " + ForeignFormatName(*format) +
           " picture, lies in its place";
  }
  const std::string command = menu == 1 ? "\"Open Menu1h.bmp\""
                                        : "\"Open Next bmp file in sequence\" from menu " + std::to_string(menu - 1);
  return what + ": the player reads BMP files only, and " + command + " in the editor makes " + name + " from it";
}

// Why the picture of a menu in a loading run was not loaded: the run
// stopped at it, or before it.
std::string NotLoadedReason(const LoadedProject& project, int menu, bool highlighted) {
  const std::string name = PictureName(menu, highlighted);
  const int stop = LoadedCount(project, highlighted) + 1;
  if (const std::optional<std::string> foreign = ForeignPictureText(project, menu, highlighted))
    return name + " " + *foreign;
  if (!project.FileExists(name)) return name + " is missing";
  if (menu == stop) return name + " " + UnreadableText(project, highlighted);
  return name + " is never loaded: the " + KindName(highlighted) + " pictures stop loading at " +
         PictureName(stop, highlighted);
}

// A run stops at its first failure; the pictures after it that are there
// would have been loaded.
void CheckLoadingRun(const LoadedProject& project, bool highlighted, CheckReport& report) {
  const int stop = LoadedCount(project, highlighted) + 1;
  if (stop > kMenuCount) return;
  std::vector<int> cutOff;
  for (int menu = stop + 1; menu <= kMenuCount; ++menu)
    if (project.FileExists(PictureName(menu, highlighted))) cutOff.push_back(menu);
  if (cutOff.empty()) return;
  const std::string name = PictureName(stop, highlighted);
  const std::string what = ForeignPictureText(project, stop, highlighted)
                               .value_or(project.FileExists(name) ? UnreadableText(project, highlighted) : "is missing");
  const std::string after = cutOff.size() == 1 ? "the one of " + MenuList(cutOff) + " after it is"
                                               : "those of " + MenuList(cutOff) + " after it are";
  const std::string message = "the " + std::string(KindName(highlighted)) + " pictures stop loading at " + name +
                              ", which " + what + ": " + after + " never loaded";
  report.Error({.file = name}, message);
}

void CheckMenuInUse(const LoadedProject& project, int menu, CheckReport& report) {
  if (!project.normalPicture(menu))
    report.Error({.menu = menu, .file = PictureName(menu, false)},
                 "the normal picture " + NotLoadedReason(project, menu, false) +
                     ", so the player has nothing to show for this menu");
  if (!project.highlightPicture(menu))
    report.Error({.menu = menu, .file = PictureName(menu, true)},
                 "the highlighted picture " + NotLoadedReason(project, menu, true) +
                     ", so no hotspot of this menu lights up");
}

void CheckSizes(const LoadedProject& project, CheckReport& report) {
  const DibImage* first = project.normalPicture(1);
  for (int menu = 1; menu <= kMenuCount; ++menu) {
    const DibImage* normal = project.normalPicture(menu);
    const DibImage* highlight = project.highlightPicture(menu);
    if (first && normal && menu > 1 && SizeOf(*normal) != SizeOf(*first))
      report.Warning({.menu = menu, .file = PictureName(menu, false)},
                     "the picture is " + SizeText(SizeOf(*normal)) + " and menu 1's is " +
                         SizeText(SizeOf(*first)) + ": the player keeps the window at menu 1's size");
    if (normal && highlight && SizeOf(*normal) != SizeOf(*highlight))
      report.Warning({.menu = menu, .file = PictureName(menu, true)},
                     "the highlighted picture is " + SizeText(SizeOf(*highlight)) + " and the normal one " +
                         SizeText(SizeOf(*normal)));
  }
}

// A picture that loads still shows nothing when the painting cannot decode
// it; the player then keeps what the window showed before.
void CheckPaintable(const LoadedProject& project, CheckReport& report) {
  for (int menu = 1; menu <= kMenuCount; ++menu)
    for (const bool highlighted : {false, true}) {
      const DibImage* picture = highlighted ? project.highlightPicture(menu) : project.normalPicture(menu);
      if (!picture) continue;
      if (const std::optional<BitmapProblem> problem = PaintProblem(picture->header()))
        report.Warning({.menu = menu, .file = PictureName(menu, highlighted)},
                       "the picture loads but the player shows nothing of it: " + BitmapProblemText(*problem));
    }
}

}  // namespace

void CheckPictures(const LoadedProject& project, CheckReport& report) {
  CheckLoadingRun(project, false, report);
  CheckLoadingRun(project, true, report);
  CheckMenuInUse(project, 1, report);
  for (const auto& [menu, sources] : MenusLedTo(project))
    if (menu != 1) CheckMenuInUse(project, menu, report);
  CheckSizes(project, report);
  CheckPaintable(project, report);
}
