#pragma once
#include <string>

#include "platform/dialog.h"
#include "resources/resources.h"

// Asks what a newly dragged hotspot does: the program or document to run,
// with a quit-after-execute box, or the menu to go to. Made anew for every
// hotspot, so it always opens empty.
class HighlightActionsDialog : public Dialog {
 public:
  static constexpr int kTemplateId = IDD_HIGHLIGHT_ACTIONS;
  static constexpr int kMenuCount = 40;

  HighlightActionsDialog(Platform& platform, Dialog* parent);

  void DoDataExchange(DataExchange& exchange) override;
  // Offers "menu1" to "menu40" in that order, none selected.
  bool OnInitDialog() override;
  // Takes the edit's text and the list's selection, then the base accept.
  void OnOK() override;

  int quitFlag = 0;
  std::string menuText;  // "menu1".."menu40", or empty when none was chosen
  std::string exeText;
};
