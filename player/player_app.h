#pragma once
#include "common/project_settings.h"
#include "platform/application.h"

// The player's application object: runs the main dialog once; the program
// ends when the dialog ends. It owns the profile file the dialog installs.
class PlayerApp : public Application {
 public:
  explicit PlayerApp(Platform& platform);
  ~PlayerApp() override;

  // Runs the player dialog modally; returns false, so no message loop runs.
  bool InitInstance() override;
  ProjectSettings& settings() { return settings_; }

 private:
  ProjectSettings settings_;
};
