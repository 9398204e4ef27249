#pragma once
#include <string>

#include "platform/dialog.h"
#include "resources/resources.h"

// The player's window title and its three wave sounds.
class TitleSoundsDialog : public Dialog {
 public:
  static constexpr int kTemplateId = IDD_TITLE_SOUNDS;
  static constexpr int kTitleLimit = 80;
  static constexpr int kSoundLimit = 255;

  TitleSoundsDialog(Platform& platform, Dialog* parent);

  // A text longer than its limit, which only a settings file edited by hand
  // holds, stops the accept with a message and keeps the dialog open.
  void DoDataExchange(DataExchange& exchange) override;

  std::string titleText;
  std::string passOverSound;
  std::string selectSound;
  std::string menuChangeSound;
};
