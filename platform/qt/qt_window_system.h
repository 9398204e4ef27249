#pragma once
#include "platform/window_system.h"

#include "platform/resource_types.h"

// Dialog hosts built from the program's templates, which its main hands in.
class QtWindowSystem : public WindowSystem {
 public:
  explicit QtWindowSystem(ProgramResources resources) : resources_(resources) {}
  std::unique_ptr<DialogHost> CreateDialogHost(int templateId, DialogHost* parent) override;
  const ProgramResources& resources() const { return resources_; }

 private:
  ProgramResources resources_;
};
