#pragma once
#include <array>
#include <string>
#include <utility>

#include "platform/dialog.h"
#include "resources/resources.h"

// The video options: where the clip sits, what a run action does to it,
// the play bar, and the clips of menus 1 to 10.
class AviPropertiesDialog : public Dialog {
 public:
  static constexpr int kTemplateId = IDD_AVI_PROPERTIES;
  static constexpr int kVideoMenuCount = 10;

  AviPropertiesDialog(Platform& platform, Dialog* parent);

  // The check box and the ten file names; the radio buttons are set by
  // OnInitDialog and read back by OnOK.
  void DoDataExchange(DataExchange& exchange) override;
  bool OnInitDialog() override;
  void OnOK() override;

  int videoPlayBar = 0;
  std::array<std::string, kVideoMenuCount> videoFiles;  // menu m at index m - 1
  // Set by the caller before the run.
  int styleStop = 0;
  int stylePause = 0;
  int styleContinue = 0;
  int alignTop = 0;
  int alignLeft = 0;
  int alignCenter = 0;
  int alignRight = 0;
  int alignBottom = 0;

 private:
  // The eight radio buttons with their flags, in the order they are set
  // and read.
  std::array<std::pair<int, int*>, 8> radioButtons();
};
