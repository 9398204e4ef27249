#include "editor/editor_app.h"

#include "editor/editor_dialog.h"
#include "resources/resources.h"

EditorDialog* activeEditor = nullptr;

namespace {

struct CommandEntry {
  int id;
  void (*forward)(EditorDialog& editor);
};

constexpr CommandEntry kCommandTable[] = {
    {ID_OPEN_MENU1, [](EditorDialog& editor) { editor.OpenMenuImage(1); }},
    {ID_OPEN_NEXT, [](EditorDialog& editor) { editor.OpenMenuImage(2); }},
    {ID_OPEN_SPECIFIC, [](EditorDialog& editor) { editor.OpenSpecificImage(); }},
    {ID_CLEAR, [](EditorDialog& editor) { editor.ClearProject(); }},
    {ID_CONFIGURE_TITLE_SOUNDS, [](EditorDialog& editor) { editor.ConfigureTitleAndSounds(); }},
    {ID_CONFIGURE_AVI, [](EditorDialog& editor) { editor.ConfigureVideo(); }},
    {ID_CLOSE, [](EditorDialog& editor) { editor.CloseEditor(); }},
    {ID_UNDO, [](EditorDialog& editor) { editor.Undo(); }},
    {ID_REDO, [](EditorDialog& editor) { editor.Redo(); }},
    {ID_SHOW_HOTSPOTS, [](EditorDialog& editor) { editor.ToggleHotspots(); }},
    {ID_TRY_IN_PLAYER, [](EditorDialog& editor) { editor.StartPlayer(); }},
#if MENURUN_HAND_ON_COPY
    {ID_MAKE_HAND_ON_COPY, [](EditorDialog& editor) { editor.MakeHandOnCopy(); }},
#endif
};

}  // namespace

EditorApp::EditorApp(Platform& platform) : Application(platform) {}

EditorApp::~EditorApp() = default;

bool EditorApp::InitInstance() {
  EditorDialog dialog(platform(), settings_);
  activeEditor = &dialog;
  dialog.DoModal();
  activeEditor = nullptr;
  return false;
}

bool EditorApp::OnCommand(int id) {
  for (const CommandEntry& entry : kCommandTable) {
    if (entry.id != id) continue;
    // A command that arrives while no editor runs has nothing to act on.
    if (activeEditor) entry.forward(*activeEditor);
    return true;
  }
  return false;
}
