#include "tools/demo_settings.h"

namespace {

class ProfileText {
 public:
  void Section(const std::string& name) { text_ += "[" + name + "]\r\n"; }
  void Key(const std::string& key, const std::string& value) { text_ += key + "=" + value + "\r\n"; }
  void Single(const std::string& section, const std::string& value) {
    Section(section);
    Key("1", value);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

std::string RectangleText(const QRect& rect) {
  // Stored as left, top, right, bottom with right and bottom outside.
  return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + "," +
         std::to_string(rect.left() + rect.width()) + "," + std::to_string(rect.top() + rect.height());
}

void WriteMenu(ProfileText& profile, const DemoMenu& menu) {
  const std::string number = std::to_string(menu.number);
  profile.Section("Rectangles" + number);
  for (std::size_t k = 0; k < menu.buttons.size(); ++k) {
    profile.Key(std::to_string(k + 1), RectangleText(menu.buttons[k].hotspot));
  }
  profile.Section("Executable" + number);
  for (std::size_t k = 0; k < menu.buttons.size(); ++k) profile.Key(std::to_string(k + 1), menu.buttons[k].action);
  profile.Section("QuitAfterExecute" + number);
  for (std::size_t k = 0; k < menu.buttons.size(); ++k) {
    profile.Key(std::to_string(k + 1), menu.buttons[k].quitAfter ? "TRUE" : "FALSE");
  }
  if (!menu.clipFileName.empty()) profile.Single("AviFileName" + number, menu.clipFileName);
}

}  // namespace

std::string DemoSettingsText(const DemoProject& project) {
  ProfileText profile;
  profile.Section("General");
  profile.Key("Title", project.title);
  profile.Single("PassOverSound", project.passOverSound);
  profile.Single("SelectSound", project.selectSound);
  profile.Single("MenuChangeSound", project.menuChangeSound);
  profile.Single("AviPlayBarOn", "FALSE");
  profile.Single("AviSelectStyle", "Stop");
  profile.Single("AviAlignment", "Center");
  for (const DemoMenu& menu : project.menus) WriteMenu(profile, menu);
  return profile.text();
}
