#pragma once
#include "platform/window_system.h"

// Dialog hosts built from the programs' templates (resources/).
class QtWindowSystem : public WindowSystem {
 public:
  std::unique_ptr<DialogHost> CreateDialogHost(int templateId, DialogHost* parent) override;
};
