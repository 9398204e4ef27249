#include "tests/e2e/support/editor_test.h"

#include "common/profile_document.h"
#include "tests/e2e/support/test_pictures.h"

void EditorTest::SetUp() {
  EndToEndTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(project.CopyFromBuild("spotedit"));
  ASSERT_TRUE(project.CopyFromBuild("spotedit.bmp")) << "the build puts spotedit.bmp beside spotedit";
  for (int menu = 1; menu <= 2; ++menu) {
    ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + "h.bmp", Lit(menu)));
  }
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));
  editor = Start("spotedit");
  ASSERT_TRUE(editor.started());
  const auto window = desktop->FindWindowOf(editor.pid());
  ASSERT_TRUE(window) << "the editor shows no window";
  editorWindow = *window;
  ASSERT_TRUE(WaitForCaption("Menurun Wizard"));
}

BmpSpec EditorTest::Normal(int menu) { return MenuPicture(menu, false, kMenuWidth, kMenuHeight); }
BmpSpec EditorTest::Lit(int menu) { return MenuPicture(menu, true, kMenuWidth, kMenuHeight); }

void EditorTest::OpenContextMenu() {
  const QRect window = EditorGeometry();
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(desktop->MoveMouse(window.center().x(), window.center().y()));
  ASSERT_TRUE(desktop->Click(3));
  // The popup is a second window of the editor.
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowsOf(editor.pid()).size() > 1; })) << "no context menu";
}

void EditorTest::Choose(EditorCommand command) {
  ASSERT_NO_FATAL_FAILURE(OpenContextMenu());
  for (int down = 0; down < static_cast<int>(command); ++down) ASSERT_TRUE(desktop->Key("Down"));
  ASSERT_TRUE(desktop->Key("Return"));
}

std::optional<WindowId> EditorTest::WaitForDialog(const std::string& caption) const {
  std::optional<WindowId> found;
  const bool focused = WaitUntil([&] {
    for (const WindowId& window : desktop->WindowsOf(editor.pid())) {
      if (desktop->WindowName(window) == caption) found = window;
    }
    return found.has_value() && desktop->FocusedWindow() == found;
  });
  return focused ? found : std::nullopt;
}

bool EditorTest::WaitForCaption(const std::string& caption) const {
  return WaitUntil([&] { return desktop->WindowName(editorWindow) == caption; });
}

QRect EditorTest::EditorGeometry() const { return desktop->WindowGeometry(editorWindow).value_or(QRect()); }

std::optional<std::string> EditorTest::Setting(const std::string& section, const std::string& key) const {
  if (!project.Exists("menurun.ini")) return std::nullopt;
  const ProfileDocument settings(project.ReadText("menurun.ini"));
  const auto value = settings.Find(section, key);
  if (!value) return std::nullopt;
  return std::string(*value);
}

void EditorTest::Drag(QPoint from, QPoint to) {
  const QPoint origin = EditorGeometry().topLeft();
  ASSERT_TRUE(desktop->MoveMouse(origin.x() + from.x(), origin.y() + from.y()));
  ASSERT_TRUE(desktop->MouseDown());
  constexpr int kSteps = 5;
  for (int step = 1; step <= kSteps; ++step) {
    const QPoint at = from + (to - from) * step / kSteps;
    ASSERT_TRUE(desktop->MoveMouse(origin.x() + at.x(), origin.y() + at.y()));
  }
  ASSERT_TRUE(desktop->MouseUp());
}

void EditorTest::OpenMenu1() {
  Choose(EditorCommand::OpenMenu1);
  ASSERT_TRUE(WaitForCaption("menu1h.bmp")) << "caption " << desktop->WindowName(editorWindow).value_or("?");
}

void EditorTest::AnswerHighlightActions(const std::string& typed, const std::vector<std::string>& keys) {
  const auto dialog = WaitForDialog("Configure Highlight Actions");
  ASSERT_TRUE(dialog) << "the drag opened no dialog";
  if (!typed.empty()) {
    ASSERT_TRUE(desktop->Type(typed));
  }
  for (const std::string& key : keys) ASSERT_TRUE(desktop->Key(key));
  ASSERT_TRUE(desktop->Key("Return"));
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowsOf(editor.pid()).size() == 1; })) << "the dialog stayed open";
}
