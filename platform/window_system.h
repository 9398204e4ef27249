#pragma once
#include <memory>

#include "platform/dialog_host.h"

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // A host for a dialog built from template `templateId`; parent may be null.
  virtual std::unique_ptr<DialogHost> CreateDialogHost(int templateId, DialogHost* parent) = 0;
};
