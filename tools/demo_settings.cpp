#include "tools/demo_settings.h"

#include "common/project_format.h"

namespace {

class ProfileText {
 public:
  void Section(const std::string& name) { text_ += "[" + name + "]\r\n"; }
  void Key(const std::string& key, const std::string& value) { text_ += key + "=" + value + "\r\n"; }
  void Single(const std::string& section, const std::string& value) {
    Section(section);
    Key(kValueKey, value);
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
  profile.Section(MenuSection(kRectanglesSection, menu.number));
  for (std::size_t k = 0; k < menu.buttons.size(); ++k) {
    profile.Key(PositionKey(static_cast<int>(k) + 1), RectangleText(menu.buttons[k].hotspot));
  }
  profile.Section(MenuSection(kExecutableSection, menu.number));
  for (std::size_t k = 0; k < menu.buttons.size(); ++k)
    profile.Key(PositionKey(static_cast<int>(k) + 1), menu.buttons[k].action);
  profile.Section(MenuSection(kQuitAfterExecuteSection, menu.number));
  for (std::size_t k = 0; k < menu.buttons.size(); ++k) {
    profile.Key(PositionKey(static_cast<int>(k) + 1), StoredFlag(menu.buttons[k].quitAfter));
  }
  if (!menu.clipFileName.empty()) profile.Single(MenuSection(kAviFileNameSection, menu.number), menu.clipFileName);
}

}  // namespace

std::string DemoSettingsText(const DemoProject& project) {
  ProfileText profile;
  profile.Section(kGeneralSection);
  profile.Key(kTitleKey, project.title);
  profile.Single(kPassOverSoundSection, project.passOverSound);
  profile.Single(kSelectSoundSection, project.selectSound);
  profile.Single(kMenuChangeSoundSection, project.menuChangeSound);
  profile.Single(kAviPlayBarOnSection, kFalseWord);
  profile.Single(kAviSelectStyleSection, StoredWord(kVideoStopStyleWords, StopVideo));
  profile.Single(kAviAlignmentSection, StoredWord(kVideoAlignmentWords, AlignCenter));
  for (const DemoMenu& menu : project.menus) WriteMenu(profile, menu);
  return profile.text();
}
