#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

struct ControlRow {
  int id;
  ControlKind kind;
  std::string text;
  int x, y, width, height;
};

void ExpectControls(const DialogTemplate& dialogTemplate, const std::vector<ControlRow>& rows) {
  ASSERT_EQ(dialogTemplate.controls.size(), rows.size()) << dialogTemplate.id;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ControlTemplate& control = dialogTemplate.controls[i];
    const ControlRow& row = rows[i];
    EXPECT_EQ(control.id, row.id) << dialogTemplate.id << " #" << i;
    EXPECT_EQ(control.kind, row.kind) << dialogTemplate.id << " #" << i;
    EXPECT_EQ(control.text, row.text) << dialogTemplate.id << " #" << i;
    EXPECT_EQ((std::vector<int>{control.x, control.y, control.width, control.height}),
              (std::vector<int>{row.x, row.y, row.width, row.height}))
        << dialogTemplate.id << " #" << i;
  }
}

// What every control of a kind carries: edits a border, horizontal
// scrolling and a tab stop; check boxes, buttons and lists a tab stop.
void ExpectStylesOfKinds(const DialogTemplate& dialogTemplate) {
  for (const ControlTemplate& control : dialogTemplate.controls) {
    switch (control.kind) {
      case ControlKind::Edit:
        EXPECT_EQ(control.style, unsigned{kControlBorder | kEditAutoHorizontalScroll | kControlTabStop}) << control.id;
        break;
      case ControlKind::CheckBox:
      case ControlKind::PushButton:
      case ControlKind::DefPushButton:
      case ControlKind::DropDownList:
        EXPECT_TRUE(control.style & kControlTabStop) << control.id;
        break;
      case ControlKind::GroupBox:
      case ControlKind::StaticText:
        EXPECT_EQ(control.id, -1) << control.text;
        EXPECT_FALSE(control.style & kControlTabStop) << control.text;
        break;
      case ControlKind::RadioButton:
        break;
    }
    if (control.kind == ControlKind::DefPushButton) {
      EXPECT_EQ(control.id, 1);
    }
    if (control.kind == ControlKind::PushButton) {
      EXPECT_EQ(control.id, 2);
    }
  }
}

void ExpectEditorDialogFrame(const DialogTemplate& dialogTemplate, const std::string& caption, int width,
                             int height) {
  EXPECT_EQ(dialogTemplate.caption, caption);
  EXPECT_EQ(dialogTemplate.width, width);
  EXPECT_EQ(dialogTemplate.height, height);
  EXPECT_EQ(dialogTemplate.fontName, "MS Sans Serif");
  EXPECT_EQ(dialogTemplate.fontSize, 8);
  EXPECT_EQ(dialogTemplate.style, unsigned{kDialogPopup | kDialogCaption | kDialogSystemMenu | kDialogModalFrame});
}

TEST(EditorResources, TheMainWindowTemplateHasNoControls) {
  const DialogTemplate* main = FindDialogTemplate(102);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->id, 102);
  EXPECT_EQ(main->caption, "autorun");
  EXPECT_TRUE(main->controls.empty());
  EXPECT_EQ(main->style, unsigned{kDialogVisible | kDialogCaption | kDialogSystemMenu | kDialogMinimizeBox | kDialogModalFrame});
  EXPECT_GT(main->width, 0);
  EXPECT_GT(main->height, 0);
}

TEST(EditorResources, UnknownIdsNameNoResource) {
  for (int id : {0, 101, 128, 130, 136, -1}) EXPECT_EQ(FindDialogTemplate(id), nullptr) << id;
  for (int id : {0, 102, 129, 131}) EXPECT_EQ(FindMenuResource(id), nullptr) << id;
}

TEST(EditorResources, TheHighlightActionsTemplate) {
  const DialogTemplate* actions = FindDialogTemplate(131);
  ASSERT_NE(actions, nullptr);
  ExpectEditorDialogFrame(*actions, "Configure Highlight Actions", 188, 199);
  ExpectControls(*actions,
                 {
                     {1006, ControlKind::Edit, "", 16, 12, 140, 14},
                     {1007, ControlKind::CheckBox, "Quit after execute", 16, 32, 72, 10},
                     {1, ControlKind::DefPushButton, "OK", 8, 180, 50, 14},
                     {2, ControlKind::PushButton, "Cancel", 128, 180, 50, 14},
                     {-1, ControlKind::GroupBox, "Executable", 8, 0, 161, 47},
                     {-1, ControlKind::GroupBox, "GoTo Menu Number", 12, 104, 160, 68},
                     {1009, ControlKind::DropDownList, "", 24, 116, 136, 48},
                     {-1, ControlKind::StaticText,
                      "Enter an executable to run or select a menu number to change to. Use relative paths for the "
                      "executables like ..\\ bin\\myprog.exe to avoid problems with different drive letters on other "
                      "computers.",
                      12, 52, 160, 48},
                 });
  ExpectStylesOfKinds(*actions);
  EXPECT_EQ(actions->controls[6].style, unsigned{kControlVerticalScroll | kComboSort | kControlTabStop});
  // The edit is the first tab stop, so it gets the focus.
  EXPECT_EQ(actions->controls.front().id, 1006);
}

TEST(EditorResources, TheTitleAndSoundsTemplate) {
  const DialogTemplate* titles = FindDialogTemplate(132);
  ASSERT_NE(titles, nullptr);
  ExpectEditorDialogFrame(*titles, "Configure Title Bar and Wav Files Dialog", 260, 138);
  ExpectControls(*titles, {
                              {1010, ControlKind::Edit, "", 88, 20, 164, 14},
                              {1011, ControlKind::Edit, "", 88, 44, 164, 14},
                              {1012, ControlKind::Edit, "", 88, 68, 164, 14},
                              {1013, ControlKind::Edit, "", 88, 92, 164, 14},
                              {1, ControlKind::DefPushButton, "OK", 12, 120, 50, 14},
                              {2, ControlKind::PushButton, "Cancel", 196, 120, 50, 14},
                              {-1, ControlKind::StaticText, "Title Bar Description", 8, 24, 68, 8},
                              {-1, ControlKind::StaticText, "Pass Over Wav File", 8, 48, 68, 8},
                              {-1, ControlKind::StaticText, "Select Wav File", 8, 72, 68, 8},
                              {-1, ControlKind::StaticText, "Menu Change Wav File", 8, 96, 76, 8},
                          });
  ExpectStylesOfKinds(*titles);
}

TEST(EditorResources, TheVideoPropertiesTemplate) {
  const DialogTemplate* video = FindDialogTemplate(133);
  ASSERT_NE(video, nullptr);
  ExpectEditorDialogFrame(*video, "Configure AVI Properties Dialog", 405, 237);
  std::vector<ControlRow> rows = {
      {1017, ControlKind::RadioButton, "Top", 20, 25, 29, 10},
      {1018, ControlKind::RadioButton, "Left", 20, 40, 28, 10},
      {1019, ControlKind::RadioButton, "Centered", 20, 55, 45, 10},
      {1020, ControlKind::RadioButton, "Right", 20, 70, 33, 10},
      {1021, ControlKind::RadioButton, "Bottom", 20, 85, 38, 10},
      {1014, ControlKind::RadioButton, "Stop", 135, 20, 31, 10},
      {1015, ControlKind::RadioButton, "Pause", 135, 35, 36, 10},
      {1016, ControlKind::RadioButton, "Continue", 135, 50, 44, 10},
      {1013, ControlKind::CheckBox, "AVI Playbar On", 235, 15, 71, 12},
      {1012, ControlKind::Edit, "", 20, 125, 165, 16},
  };
  for (int i = 0; i < 4; ++i) rows.push_back({1022 + i, ControlKind::Edit, "", 20, 145 + 20 * i, 165, 16});
  for (int i = 0; i < 5; ++i) rows.push_back({1026 + i, ControlKind::Edit, "", 215, 125 + 20 * i, 165, 16});
  const std::vector<ControlRow> rest = {
      {1, ControlKind::DefPushButton, "OK", 348, 7, 50, 14},
      {2, ControlKind::PushButton, "Cancel", 348, 24, 50, 14},
      {-1, ControlKind::GroupBox, "Movie Positon", 10, 10, 90, 90},
      {-1, ControlKind::GroupBox, "AVI Select Style", 125, 10, 84, 60},
      {-1, ControlKind::GroupBox, "AVI File Names 1-5", 10, 110, 185, 120},
      {-1, ControlKind::GroupBox, "AVI File Names 6-10", 205, 110, 185, 120},
      {-1, ControlKind::StaticText,
       "Note: The following avi files correspond to each menu number. Menu1 will play ", 125, 80, 250, 8},
      {-1, ControlKind::StaticText, "the first avi file, menu2 the second and so on.", 125, 90, 144, 8},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  ExpectControls(*video, rows);
  ExpectStylesOfKinds(*video);

  // Two radio groups, each begun by a tab stop; the check box begins a
  // group of its own, so it joins neither.
  std::vector<int> groupStarts;
  for (const ControlTemplate& control : video->controls) {
    if (control.style & kControlGroup) {
      EXPECT_TRUE(control.style & kControlTabStop) << control.id;
      groupStarts.push_back(control.id);
    }
    if (control.kind == ControlKind::RadioButton && !(control.style & kControlGroup)) {
      EXPECT_FALSE(control.style & kControlTabStop) << control.id;
    }
  }
  EXPECT_EQ(groupStarts, (std::vector<int>{1017, 1014, 1013}));
}

TEST(EditorResources, TheHandOnCopyTemplates) {
  // Where menurun-pack does not run (Windows), neither dialog is there.
  if (!kOffersHandOnCopy) {
    EXPECT_EQ(FindDialogTemplate(134), nullptr);
    EXPECT_EQ(FindDialogTemplate(135), nullptr);
    return;
  }
  const DialogTemplate* destination = FindDialogTemplate(134);
  ASSERT_NE(destination, nullptr);
  ExpectEditorDialogFrame(*destination, "Make Hand-on Copy", 250, 120);
  ExpectControls(*destination,
                 {
                     {-1, ControlKind::StaticText,
                      "Copy the project with the programs and every library they need, so that it plays on other "
                      "Linux machines.",
                      8, 8, 234, 18},
                     {1040, ControlKind::RadioButton, "Into a folder: a USB stick, or a folder to copy or burn", 8, 30, 234, 10},
                     {1041, ControlKind::RadioButton, "As an ISO image file, for a CD or DVD", 8, 42, 234, 10},
                     {-1, ControlKind::StaticText, "Folder or image file:", 8, 58, 234, 8},
                     {1042, ControlKind::Edit, "", 8, 68, 180, 14},
                     {1043, ControlKind::PushButton, "Browse\xE2\x80\xA6", 192, 68, 50, 14},
                     {1, ControlKind::DefPushButton, "OK", 136, 98, 50, 14},
                     {2, ControlKind::PushButton, "Cancel", 192, 98, 50, 14},
                 });
  // The two choices are one group, which Tab enters once.
  EXPECT_TRUE(destination->controls[1].style & kControlGroup);
  EXPECT_FALSE(destination->controls[2].style & kControlGroup);

  const DialogTemplate* progress = FindDialogTemplate(135);
  ASSERT_NE(progress, nullptr);
  ExpectEditorDialogFrame(*progress, "Making Hand-on Copy", 220, 62);
  ExpectControls(*progress, {
                                {1044, ControlKind::StaticText, "", 8, 8, 204, 10},
                                {1045, ControlKind::StaticText, "", 8, 22, 204, 10},
                                {2, ControlKind::PushButton, "Cancel", 162, 42, 50, 14},
                            });
}

TEST(EditorResources, TheContextMenu) {
  const MenuResource* menu = FindMenuResource(130);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->id, 130);
  ASSERT_EQ(menu->popups.size(), 1u);
  EXPECT_EQ(menu->popups[0].text, "hello");
  std::vector<std::pair<int, std::string>> expected = {
      {0, ""},
      {32772, "Clear"},
      {0, ""},
      {32776, "Configure Title Bar and Sounds"},
      {32777, "Configure AVI properties"},
      {0, ""},
      {32771, "Open Menu1h.bmp"},
      {32774, "Open Next bmp file in sequence"},
      {0, ""},
      {32775, "Open Specific bmp file for correction"},
      {0, ""},
      {32773, "Close"},
      {0, ""},
      // After the described items: the amending keys, each with its key
      // after a tab, as the menus of both platforms show it.
      {32778, "Undo\tCtrl+Z"},
      {32779, "Redo\tCtrl+Y"},
      {32780, "Show Hotspots\tH"},
      {32781, "Try in Player\tF5"},
  };
  // Where menurun-pack runs: the hand-on copy, after a separator.
  if (kOffersHandOnCopy) expected.insert(expected.end(), {{0, ""}, {32782, "Make Hand-on Copy\xE2\x80\xA6"}});
  std::vector<std::pair<int, std::string>> items;
  for (const MenuItem& item : menu->popups[0].items) {
    EXPECT_TRUE(item.items.empty()) << item.text;
    EXPECT_EQ(item.IsSeparator(), item.id == 0) << item.text;
    items.emplace_back(item.id, item.text);
  }
  EXPECT_EQ(items, expected);
}

}  // namespace
