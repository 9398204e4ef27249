#include "editor/hand_on_copy_dialog.h"

#include <optional>

#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"

namespace {

constexpr char kChooseFolder[] = "Choose the folder for the hand-on copy";
constexpr char kChooseImageFolder[] = "Choose the folder for the image file";
constexpr char kNoDestination[] = "Choose the folder or the image file the copy goes to.";

}  // namespace

HandOnCopyDialog::HandOnCopyDialog(Platform& platform, Dialog* parent) : Dialog(platform, kTemplateId, parent) {}

void HandOnCopyDialog::DoDataExchange(DataExchange& exchange) {
  exchange.Check(IDC_COPY_INTO_FOLDER, intoFolder);
  exchange.Check(IDC_COPY_AS_IMAGE, asImage);
  exchange.Text(IDC_COPY_DESTINATION, destination);
}

bool HandOnCopyDialog::OnCommand(int id) {
  if (id != IDC_COPY_BROWSE) return false;
  if (!UpdateData(true)) return true;
  const std::optional<std::string> folder =
      platform().fileDialogs.GetExistingFolder(asImage ? kChooseImageFolder : kChooseFolder);
  if (!folder) return true;
  destination = *folder;
  if (asImage) destination += (destination.ends_with('/') ? "" : "/") + projectName + ".iso";
  UpdateData(false);
  return true;
}

void HandOnCopyDialog::OnOK() {
  if (!UpdateData(true)) return;
  if (destination.empty()) {
    platform().messages.ShowMessageBox(kNoDestination, kMessageBoxOk);
    return;
  }
  EndDialog(kIdOk);
}
