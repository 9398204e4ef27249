#pragma once
#include <string>

#include "platform/dialog.h"
#include "resources/resources.h"

// "Make Hand-on Copy": where the copy goes, a folder (a USB stick's root,
// or a folder to copy or burn) or an ISO image file. Browse chooses the
// folder; for an image, the file in it is named after the project.
class HandOnCopyDialog : public Dialog {
 public:
  static constexpr int kTemplateId = IDD_HAND_ON_COPY;

  HandOnCopyDialog(Platform& platform, Dialog* parent);

  void DoDataExchange(DataExchange& exchange) override;
  bool OnCommand(int id) override;
  // Without a destination the dialog says so and stays open.
  void OnOK() override;

  int intoFolder = 1;
  int asImage = 0;
  std::string destination;
  std::string projectName;  // the project folder's name, for the image's
};
