#include "checker/check_text.h"

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string MenuList(const std::vector<int>& menus) {
  std::string text = menus.size() == 1 ? "menu " : "menus ";
  for (std::size_t i = 0; i < menus.size(); ++i) {
    if (i > 0) text += i + 1 == menus.size() ? " and " : ", ";
    text += std::to_string(menus[i]);
  }
  return text;
}

std::string MenuRange(int first, int last) {
  if (last == first + 1) return MenuList({first, last});
  if (last == first) return MenuList({first});
  return "menus " + std::to_string(first) + " to " + std::to_string(last);
}

std::string RectText(const Rect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}
