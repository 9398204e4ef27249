#include "platform/win32/win32_window_system.h"

#include "platform/win32/win32_dialog_host.h"

std::unique_ptr<DialogHost> Win32WindowSystem::CreateDialogHost(int templateId, DialogHost* parent) {
  return std::make_unique<Win32DialogHost>(resources_.dialogTemplate(templateId),
                                           dynamic_cast<Win32DialogHost*>(parent), resources_);
}
