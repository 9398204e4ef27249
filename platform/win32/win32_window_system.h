#pragma once
#include "platform/resource_types.h"
#include "platform/window_system.h"

// Dialog hosts built from the program's templates, which its main hands in.
class Win32WindowSystem : public WindowSystem {
 public:
  explicit Win32WindowSystem(ProgramResources resources) : resources_(resources) {}
  std::unique_ptr<DialogHost> CreateDialogHost(int templateId, DialogHost* parent) override;

 private:
  ProgramResources resources_;
};
