#pragma once
#include "common/project_settings.h"
#include "platform/application.h"

class EditorDialog;

// The editor's one main dialog while it runs, null before and after. The
// application's command table forwards the context-menu commands to it.
extern EditorDialog* activeEditor;

// The editor's application object: runs the main dialog once, and owns the
// profile file the dialog installs and the command table of the context
// menu, which the dialog leaves to it.
class EditorApp : public Application {
 public:
  explicit EditorApp(Platform& platform);
  ~EditorApp() override;

  // Runs the editor dialog modally; returns false, so no message loop runs.
  bool InitInstance() override;
  bool OnCommand(int id) override;
  ProjectSettings& settings() { return settings_; }

 private:
  ProjectSettings settings_;
};
