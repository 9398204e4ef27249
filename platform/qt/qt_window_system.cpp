#include "platform/qt/qt_window_system.h"

#include "platform/qt/qt_dialog_host.h"

std::unique_ptr<DialogHost> QtWindowSystem::CreateDialogHost(int templateId, DialogHost* parent) {
  return std::make_unique<QtDialogHost>(resources_.dialogTemplate(templateId), dynamic_cast<QtDialogHost*>(parent),
                                        resources_);
}
