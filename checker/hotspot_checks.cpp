#include <algorithm>
#include <array>
#include <optional>

#include "checker/check_text.h"
#include "checker/checks.h"
#include "checker/menu_links.h"
#include "checker/rect_value.h"
#include "common/project_format.h"

namespace {

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string NeverHitReason(const Rect& rect) {
  const bool across = rect.left >= rect.right;
  const bool down = rect.top >= rect.bottom;
  if (across && down) return "left >= right and top >= bottom";
  return across ? "left >= right" : "top >= bottom";
}

// The picture a menu's hotspots are drawn on: the normal one, or the
// highlighted one when only that was loaded.
struct MenuPicture {
  Rect bounds;
  std::string name;
};

std::optional<MenuPicture> PictureOf(const LoadedProject& project, int menu) {
  const bool normal = project.normalPicture(menu) != nullptr;
  const DibImage* image = normal ? project.normalPicture(menu) : project.highlightPicture(menu);
  if (!image) return std::nullopt;
  const PictureSize size = SizeOf(*image);
  return MenuPicture{Rect{0, 0, size.width, size.height}, PictureName(menu, !normal)};
}

void CheckPlacement(const Rect& rect, const std::optional<MenuPicture>& picture, FindingPlace place,
                    CheckReport& report) {
  if (!picture || Contains(picture->bounds, rect)) return;
  place.file = picture->name;
  const std::string size = SizeText({picture->bounds.right, picture->bounds.bottom});
  if (RectsOverlap(picture->bounds, rect))
    report.Warning(place, "the rectangle " + RectText(rect) + " reaches outside the picture (" + size + ")");
  else
    report.Error(place, "the rectangle " + RectText(rect) + " lies wholly outside the picture (" + size +
                            "), so it can never be pointed at");
}

void CheckMenuRects(const LoadedProject& project, int menu, CheckReport& report) {
  const std::optional<MenuPicture> picture = PictureOf(project, menu);
  // The rectangles of earlier positions that can be hit: those win a click.
  std::array<std::optional<Rect>, kHotspotsPerMenu> hittable;
  for (int position = 1; position <= kHotspotsPerMenu; ++position) {
    const int index = HotspotIndex(menu, position);
    const std::string rectangles = MenuSection(kRectanglesSection, menu);
    const std::string key = PositionKey(position);
    const FindingPlace place{.menu = menu, .hotspot = position, .line = project.stored.LineOfKey(rectangles, key)};
    const std::optional<std::string_view> text = project.stored.Find(rectangles, key);
    const Rect rect = project.tables->hotspotRects[index];
    if (text && !text->empty()) {
      if (const std::optional<std::string> problem = RectValueProblem(std::string(*text))) {
        report.Error(place, "the rectangle " + Quoted(std::string(*text)) + " is not four numbers: " + *problem +
                                "; the player reads it as " + RectText(rect));
        continue;
      }
    }
    if (IsZeroRect(rect)) {
      const bool acts = !project.tables->hotspotActions[index].empty() ||
                        project.tables->quitAfterExecute[index] == kTrueWord;
      // Without a stored rectangle the action's line is the one to mend.
      FindingPlace actionPlace = place;
      if (!actionPlace.line) actionPlace.line = project.stored.LineOfKey(MenuSection(kExecutableSection, menu), key);
      if (acts)
        report.Error(actionPlace, "it has an action but no rectangle (0,0,0,0), so it can never be clicked");
      continue;
    }
    if (!CanBeHit(rect)) {
      report.Error(place, "the rectangle " + RectText(rect) + " can never be hit: " + NeverHitReason(rect) +
                              " (dragged the wrong way?)");
      continue;
    }
    CheckPlacement(rect, picture, place, report);
    for (int earlier = 1; earlier < position; ++earlier) {
      const std::optional<Rect>& other = hittable[earlier - 1];
      if (!other || !RectsOverlap(*other, rect)) continue;
      const std::string name = "hotspot " + std::to_string(earlier);
      if (Contains(*other, rect))
        report.Error(place, "it lies wholly inside " + name + ", which takes every click, so it can never be hit");
      else
        report.Warning(place, "it overlaps " + name + ", which wins where they overlap");
    }
    hittable[position - 1] = rect;
  }
}

}  // namespace

void CheckHotspotRects(const LoadedProject& project, CheckReport& report) {
  for (int menu = 1; menu <= project.lastReadMenu(); ++menu) CheckMenuRects(project, menu, report);
}
