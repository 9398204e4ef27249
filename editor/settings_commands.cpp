// The two commands that edit the project-wide settings: read every value
// (with the editor's default for a missing key), show the dialog, and on
// anything but cancel write every value back, changed or not.
#include <string>

#include "editor/avi_properties_dialog.h"
#include "editor/editor_dialog.h"
#include "editor/title_sounds_dialog.h"
#include "platform/message_boxes.h"

namespace {

const std::string kValueKey = "1";
const std::string kSoundDefault = "Change this to a wav file name like chimes.wav";

int IsWord(const std::string& value, const char* word) { return value == word ? 1 : 0; }

}  // namespace

void EditorDialog::ConfigureTitleAndSounds() {
  TitleSoundsDialog dialog(platform(), this);
  dialog.titleText =
      settings_.ReadSetting("General", "Title", "Change this to the wording you want in the title bar");
  dialog.passOverSound = settings_.ReadSetting("PassOverSound", kValueKey, kSoundDefault);
  dialog.selectSound = settings_.ReadSetting("SelectSound", kValueKey, kSoundDefault);
  dialog.menuChangeSound = settings_.ReadSetting("MenuChangeSound", kValueKey, kSoundDefault);
  if (dialog.DoModal() == IDCANCEL) return;

  applyChange([&] {
    return settings_.WriteSetting("General", "Title", dialog.titleText) &&
           settings_.WriteSetting("PassOverSound", kValueKey, dialog.passOverSound) &&
           settings_.WriteSetting("SelectSound", kValueKey, dialog.selectSound) &&
           settings_.WriteSetting("MenuChangeSound", kValueKey, dialog.menuChangeSound);
  });
}

void EditorDialog::ConfigureVideo() {
  AviPropertiesDialog dialog(platform(), this);
  dialog.videoPlayBar = IsWord(settings_.ReadSetting("AviPlayBarOn", kValueKey, "FALSE"), "TRUE");
  const std::string style = settings_.ReadSetting("AviSelectStyle", kValueKey, "Pause");
  dialog.styleStop = IsWord(style, "Stop");
  dialog.stylePause = IsWord(style, "Pause");
  dialog.styleContinue = IsWord(style, "Continue");
  const std::string alignment = settings_.ReadSetting("AviAlignment", kValueKey, "Center");
  dialog.alignTop = IsWord(alignment, "Top");
  dialog.alignLeft = IsWord(alignment, "Left");
  dialog.alignCenter = IsWord(alignment, "Center");
  dialog.alignRight = IsWord(alignment, "Right");
  dialog.alignBottom = IsWord(alignment, "Bottom");
  for (int menu = 1; menu <= AviPropertiesDialog::kVideoMenuCount; ++menu)
    dialog.videoFiles[menu - 1] = settings_.ReadSetting("AviFileName" + std::to_string(menu), kValueKey);
  if (dialog.DoModal() == IDCANCEL) return;

  const char* styleWord = dialog.styleStop ? "Stop" : dialog.stylePause ? "Pause" : "Continue";
  // The button "Centered" stores "Center", which is also the fallback.
  const char* alignmentWord = dialog.alignTop      ? "Top"
                              : dialog.alignLeft   ? "Left"
                              : dialog.alignCenter ? "Center"
                              : dialog.alignRight  ? "Right"
                              : dialog.alignBottom ? "Bottom"
                                                   : "Center";
  applyChange([&] {
    bool written = settings_.WriteSetting("AviPlayBarOn", kValueKey, dialog.videoPlayBar != 0 ? "TRUE" : "FALSE") &&
                   settings_.WriteSetting("AviSelectStyle", kValueKey, styleWord) &&
                   settings_.WriteSetting("AviAlignment", kValueKey, alignmentWord);
    for (int menu = 1; written && menu <= AviPropertiesDialog::kVideoMenuCount; ++menu)
      written = settings_.WriteSetting("AviFileName" + std::to_string(menu), kValueKey, dialog.videoFiles[menu - 1]);
    return written;
  });
}
