#pragma once
#include <string>

#include "platform/dialog.h"
#include "resources/resources.h"

// Asks what a hotspot does: the program or document to run, with a
// quit-after-execute box, or the menu to go to. Made anew for every
// hotspot: a new one opens empty, a stored one with its action, box and
// list entry as the caller set them.
class HighlightActionsDialog : public Dialog {
 public:
  static constexpr int kTemplateId = IDD_HIGHLIGHT_ACTIONS;

  HighlightActionsDialog(Platform& platform, Dialog* parent);

  void DoDataExchange(DataExchange& exchange) override;
  // Offers "menu1" to "menu40" in that order, listIndex selected (none
  // when -1), and exeText in the edit.
  bool OnInitDialog() override;
  // Takes the edit's text and the list's selection, then the base accept.
  void OnOK() override;
  // What an accepted answer stores as the action: a chosen menu wins over
  // a typed program.
  std::string Action() const;

  int quitFlag = 0;
  std::string menuText;  // "menu1".."menu40", or empty when none was chosen
  std::string exeText;
  int listIndex = -1;  // the entry selected when the dialog opens
};
