// The two commands that edit the project-wide settings: read every value
// (with the editor's default for a missing key), show the dialog, and on
// anything but cancel write every value back, changed or not.
#include <optional>
#include <string>

#include "common/project_format.h"
#include "editor/avi_properties_dialog.h"
#include "editor/editor_dialog.h"
#include "editor/title_sounds_dialog.h"
#include "platform/message_boxes.h"

namespace {

// A radio button's flag: 1 when the stored word stands for the button's value.
template <typename Value>
int IsChosen(const std::optional<Value>& stored, Value button) {
  return stored == button ? 1 : 0;
}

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
  dialog.videoPlayBar = IsChosen(
      ValueOfWord(kFlagWords, settings_.ReadSetting(kAviPlayBarOnSection, kValueKey, kEditorPlayBarDefault)), true);
  const std::optional<VideoStopStyle> storedStyle =
      ValueOfWord(kVideoStopStyleWords, settings_.ReadSetting(kAviSelectStyleSection, kValueKey, kEditorSelectStyleDefault));
  dialog.styleStop = IsChosen(storedStyle, StopVideo);
  dialog.stylePause = IsChosen(storedStyle, PauseVideo);
  dialog.styleContinue = IsChosen(storedStyle, ContinueVideo);
  const std::optional<VideoAlignment> storedAlignment =
      ValueOfWord(kVideoAlignmentWords, settings_.ReadSetting(kAviAlignmentSection, kValueKey, kEditorAlignmentDefault));
  dialog.alignTop = IsChosen(storedAlignment, AlignTop);
  dialog.alignLeft = IsChosen(storedAlignment, AlignLeft);
  dialog.alignCenter = IsChosen(storedAlignment, AlignCenter);
  dialog.alignRight = IsChosen(storedAlignment, AlignRight);
  dialog.alignBottom = IsChosen(storedAlignment, AlignBottom);
  for (int menu = 1; menu <= AviPropertiesDialog::kVideoMenuCount; ++menu)
    dialog.videoFiles[menu - 1] = settings_.ReadSetting(MenuSection(kAviFileNameSection, menu), kValueKey);
  if (dialog.DoModal() == kIdCancel) return;

  const VideoStopStyle style = dialog.styleStop ? StopVideo : dialog.stylePause ? PauseVideo : ContinueVideo;
  // The button "Centered" stores Center, which is also the fallback.
  const VideoAlignment alignment = dialog.alignTop      ? AlignTop
                                   : dialog.alignLeft   ? AlignLeft
                                   : dialog.alignCenter ? AlignCenter
                                   : dialog.alignRight  ? AlignRight
                                   : dialog.alignBottom ? AlignBottom
                                                        : AlignCenter;
  applyChange([&] {
    bool written = settings_.WriteSetting(kAviPlayBarOnSection, kValueKey, StoredFlag(dialog.videoPlayBar != 0)) &&
                   settings_.WriteSetting(kAviSelectStyleSection, kValueKey, StoredWord(kVideoStopStyleWords, style)) &&
                   settings_.WriteSetting(kAviAlignmentSection, kValueKey, StoredWord(kVideoAlignmentWords, alignment));
    for (int menu = 1; written && menu <= AviPropertiesDialog::kVideoMenuCount; ++menu)
      written = settings_.WriteSetting(MenuSection(kAviFileNameSection, menu), kValueKey, dialog.videoFiles[menu - 1]);
    return written;
  });
}
