// Window messages as the dialog's handlers, keys before the dialog
// manager's own, the modal run and its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/message_boxes.h"
#include "tests/support/case_name.h"
#include "tests/win32/support/scripted_dialog.h"

namespace {

void Post(ScriptedDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ::PostMessageW(dialog.window(), message, wParam, lParam);
}

void Key(ScriptedDialog& dialog, int key) {
  // Both halves of a key press, as the keyboard sends them.
  Post(dialog, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
  Post(dialog, WM_KEYUP, static_cast<WPARAM>(key), static_cast<LPARAM>(0xC0000001u));
}

TEST(Win32DialogMessagesTest, PointerMessagesArriveInClientCoordinates) {
  ScriptedDialog dialog(kPictureTemplate, {
                                              [](ScriptedDialog& d) {
                                                d.host().MoveWindow(0, 0, 326, 225, true);
                                                Post(d, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
                                                Post(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
                                                Post(d, WM_LBUTTONUP, 0, MAKELPARAM(319, 199));
                                              },
                                              [](ScriptedDialog& d) { d.EndDialog(kIdOk); },
                                          });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_TRUE(dialog.Logged("move 10 20"));
  EXPECT_TRUE(dialog.Logged("down 30 40"));
  EXPECT_TRUE(dialog.Logged("up 319 199"));
}

struct EndingCase {
  const char* name;
  int key;            // pressed on the dialog
  bool keysHandled;   // the dialog's OnKeyDown takes it
  int result;         // the run's result
  const char* logged; // a line the run wrote
};

void PrintTo(const EndingCase& test, std::ostream* out) { *out << test.name; }

class Win32DialogKeysTest : public ::testing::TestWithParam<EndingCase> {};

// Keys reach OnKeyDown first; those it leaves get the dialog manager's
// meaning (Esc is Cancel, Enter the default button).
TEST_P(Win32DialogKeysTest, ReachTheDialogBeforeTheDialogManager) {
  const EndingCase& test = GetParam();
  ScriptedDialog dialog(kControlsTemplate, {
                                               [&](ScriptedDialog& d) { Key(d, test.key); },
                                               [](ScriptedDialog&) {},
                                           });
  dialog.keysHandled = test.keysHandled;
  EXPECT_EQ(dialog.DoModal(), test.result);
  EXPECT_TRUE(dialog.Logged(test.logged));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Win32DialogKeysTest,
    ::testing::Values(EndingCase{"EscapeLeftAloneCancels", VK_ESCAPE, false, kIdCancel, "cancel"},
                      EndingCase{"EscapeTakenStays", VK_ESCAPE, true, kIdAbort, "key 27"},
                      EndingCase{"EnterLeftAloneIsTheDefaultButton", VK_RETURN, false, kIdOk, "ok"},
                      EndingCase{"TabReachesTheDialogFromAControl", VK_TAB, true, kIdAbort, "key 9"}),
    CaseName());

TEST(Win32DialogMessagesTest, TimersTickUntilKilled) {
  auto nothing = [](ScriptedDialog&) {};
  ScriptedDialog dialog(kPictureTemplate, {
                                              [](ScriptedDialog& d) { d.host().SetTimer(5, 10); },
                                              [](ScriptedDialog& d) {
                                                if (!d.Logged("timer 5")) d.StayOnThisStep();
                                              },
                                              [](ScriptedDialog& d) {
                                                d.host().KillTimer(5);
                                                d.log.push_back("killed");
                                              },
                                              // Time for ticks that should not come.
                                              nothing, nothing, nothing, nothing, nothing, nothing,
                                          });
  EXPECT_EQ(dialog.DoModal(), kIdAbort);
  const auto killed = std::find(dialog.log.begin(), dialog.log.end(), "killed");
  ASSERT_NE(killed, dialog.log.end()) << "timer 5 never ticked";
  EXPECT_EQ(std::find(killed, dialog.log.end(), "timer 5"), dialog.log.end()) << "a tick after KillTimer";
}

TEST(Win32DialogMessagesTest, CloseAskedForDuringInitEndsTheRunOnceShown) {
  ScriptedDialog dialog(kPictureTemplate, {});
  dialog.onInit = [](ScriptedDialog& d) { d.host().PostClose(); };
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_TRUE(dialog.Logged("close"));
  EXPECT_TRUE(dialog.Logged("destroy window")) << "OnDestroy ran without its window";
}

TEST(Win32DialogMessagesTest, EndedDuringInitTheWindowIsNeverShown) {
  ScriptedDialog dialog(kPictureTemplate, {});
  dialog.onInit = [](ScriptedDialog& d) { d.EndDialog(kIdOk); };
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_FALSE(dialog.Logged("erase"));
  EXPECT_FALSE(dialog.Logged("paint"));
  EXPECT_TRUE(dialog.Logged("destroy window"));
}

TEST(Win32DialogMessagesTest, PushButtonsOtherThanOkAndCancelAreCommands) {
  ScriptedDialog dialog(kControlsTemplate, {
                                               [](ScriptedDialog& d) {
                                                 ::SendMessageW(::GetDlgItem(d.window(), kOtherButtonId), BM_CLICK, 0, 0);
                                                 // A check box's click is no command.
                                                 ::SendMessageW(::GetDlgItem(d.window(), kCheckId), BM_CLICK, 0, 0);
                                               },
                                               [](ScriptedDialog& d) {
                                                 ::SendMessageW(::GetDlgItem(d.window(), kIdOk), BM_CLICK, 0, 0);
                                               },
                                           });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_TRUE(dialog.Logged("command " + std::to_string(kOtherButtonId)));
  EXPECT_FALSE(dialog.Logged("command " + std::to_string(kCheckId)));
  EXPECT_TRUE(dialog.Logged("ok"));
}

TEST(Win32DialogMessagesTest, AChildDialogIsModalOverItsParentAndGivesItBack) {
  bool parentEnabledDuringChild = true;
  ScriptedDialog parent(kPictureTemplate, {
                                              [&](ScriptedDialog& p) {
                                                ScriptedDialog child(kControlsTemplate,
                                                                     {[&](ScriptedDialog&) {
                                                                        parentEnabledDuringChild =
                                                                            ::IsWindowEnabled(p.window()) != FALSE;
                                                                      },
                                                                      [](ScriptedDialog& c) { c.EndDialog(kIdOk); }},
                                                                     &p);
                                                p.log.push_back("child " + std::to_string(child.DoModal()));
                                              },
                                              [](ScriptedDialog& p) {
                                                p.log.push_back(::IsWindowEnabled(p.window()) ? "enabled"
                                                                                               : "disabled");
                                              },
                                          });
  EXPECT_EQ(parent.DoModal(), kIdAbort);
  EXPECT_FALSE(parentEnabledDuringChild);
  EXPECT_TRUE(parent.Logged("child 1"));
  EXPECT_TRUE(parent.Logged("enabled"));
}

}  // namespace
