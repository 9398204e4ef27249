#include "platform/qt/qt_window_system.h"

#include "platform/qt/qt_dialog_host.h"
#include "resources/resources.h"

std::unique_ptr<DialogHost> QtWindowSystem::CreateDialogHost(int templateId, DialogHost* parent) {
  return std::make_unique<QtDialogHost>(FindDialogTemplate(templateId), dynamic_cast<QtDialogHost*>(parent));
}
