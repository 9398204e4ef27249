// The two commands that edit the project-wide settings: read every value
// (with the editor's default for a missing key), show the dialog, and on
// anything but cancel write every value back, changed or not.
#include <string>

#include "common/project_format.h"
#include "editor/avi_properties_dialog.h"
#include "editor/editor_dialog.h"
#include "editor/title_sounds_dialog.h"
#include "platform/message_boxes.h"

namespace {

int IsWord(const std::string& value, const char* word) { return value == word ? 1 : 0; }

}  // namespace

void EditorDialog::ConfigureTitleAndSounds() {
  TitleSoundsDialog dialog(platform(), this);
  dialog.titleText =
      settings_.ReadSetting(kGeneralSection, kTitleKey, kEditorTitleDefault);
  dialog.passOverSound = settings_.ReadSetting(kPassOverSoundSection, kValueKey, kEditorSoundDefault);
  dialog.selectSound = settings_.ReadSetting(kSelectSoundSection, kValueKey, kEditorSoundDefault);
  dialog.menuChangeSound = settings_.ReadSetting(kMenuChangeSoundSection, kValueKey, kEditorSoundDefault);
  if (dialog.DoModal() == kIdCancel) return;

  applyChange([&] {
    return settings_.WriteSetting(kGeneralSection, kTitleKey, dialog.titleText) &&
           settings_.WriteSetting(kPassOverSoundSection, kValueKey, dialog.passOverSound) &&
           settings_.WriteSetting(kSelectSoundSection, kValueKey, dialog.selectSound) &&
           settings_.WriteSetting(kMenuChangeSoundSection, kValueKey, dialog.menuChangeSound);
  });
}

void EditorDialog::ConfigureVideo() {
  AviPropertiesDialog dialog(platform(), this);
  dialog.videoPlayBar = IsWord(settings_.ReadSetting(kAviPlayBarOnSection, kValueKey, kEditorPlayBarDefault), kTrueWord);
  const std::string style = settings_.ReadSetting(kAviSelectStyleSection, kValueKey, kEditorSelectStyleDefault);
  dialog.styleStop = IsWord(style, kStyleStopWord);
  dialog.stylePause = IsWord(style, kStylePauseWord);
  dialog.styleContinue = IsWord(style, kStyleContinueWord);
  const std::string alignment = settings_.ReadSetting(kAviAlignmentSection, kValueKey, kEditorAlignmentDefault);
  dialog.alignTop = IsWord(alignment, kAlignTopWord);
  dialog.alignLeft = IsWord(alignment, kAlignLeftWord);
  dialog.alignCenter = IsWord(alignment, kAlignCenterWord);
  dialog.alignRight = IsWord(alignment, kAlignRightWord);
  dialog.alignBottom = IsWord(alignment, kAlignBottomWord);
  for (int menu = 1; menu <= AviPropertiesDialog::kVideoMenuCount; ++menu)
    dialog.videoFiles[menu - 1] = settings_.ReadSetting(MenuSection(kAviFileNameSection, menu), kValueKey);
  if (dialog.DoModal() == kIdCancel) return;

  const char* styleWord = dialog.styleStop ? "Stop" : dialog.stylePause ? "Pause" : "Continue";
  // The button "Centered" stores "Center", which is also the fallback.
  const char* alignmentWord = dialog.alignTop      ? "Top"
                              : dialog.alignLeft   ? "Left"
                              : dialog.alignCenter ? "Center"
                              : dialog.alignRight  ? "Right"
                              : dialog.alignBottom ? "Bottom"
                                                   : "Center";
  applyChange([&] {
    bool written = settings_.WriteSetting(kAviPlayBarOnSection, kValueKey, StoredFlag(dialog.videoPlayBar != 0)) &&
                   settings_.WriteSetting(kAviSelectStyleSection, kValueKey, styleWord) &&
                   settings_.WriteSetting(kAviAlignmentSection, kValueKey, alignmentWord);
    for (int menu = 1; written && menu <= AviPropertiesDialog::kVideoMenuCount; ++menu)
      written = settings_.WriteSetting(MenuSection(kAviFileNameSection, menu), kValueKey, dialog.videoFiles[menu - 1]);
    return written;
  });
}
