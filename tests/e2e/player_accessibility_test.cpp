// The player as a screen reader sees it, through AT-SPI: a private session
// bus with the AT-SPI bus and registry, and a probe in Python that lists
// the player's accessible tree and follows the focus while Tab lights the
// hotspots.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"

namespace {

// Writes "role<TAB>name" for the player's window and each of its buttons,
// then "focused<TAB>name" after each Tab, to the file named by argv[2].
const char kProbe[] = R"(import os, subprocess, sys, time
import pyatspi

player_path, result_path = sys.argv[1], sys.argv[2]
# Asking for the AT-SPI bus starts it, before the player looks for it.
subprocess.run(['dbus-send', '--session', '--print-reply', '--dest=org.a11y.Bus', '/org/a11y/bus',
                'org.a11y.Bus.GetAddress'], check=True, stdout=subprocess.DEVNULL)
player = subprocess.Popen([player_path], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1'))
lines = []

def wait_for(find, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    return None

def player_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'menurun':
            for window in app:
                if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE) and window.childCount:
                    return window
    return None

def focused_button(window):
    for button in window:
        if button is not None and button.getState().contains(pyatspi.STATE_FOCUSED):
            return button.name
    return None

try:
    window = wait_for(player_window)
    if window is None:
        lines.append('no active player window')
    else:
        lines.append(window.getRoleName() + '\t' + window.name)
        for button in window:
            lines.append(button.getRoleName() + '\t' + button.name)
        for press in range(2):
            before = focused_button(window)
            subprocess.run(['xdotool', 'key', 'Tab'], check=True)
            lines.append('focused\t' + str(wait_for(lambda: focused_button(window) != before and focused_button(window), 5)))
finally:
    player.terminate()
    player.wait()
    with open(result_path, 'w') as result:
        result.write(''.join(line + '\n' for line in lines))
)";

class PlayerAccessibilityTest : public EndToEndTest {};

TEST_F(PlayerAccessibilityTest, ScreenReadersSeeTheHotspotsAsNamedButtonsAndFollowTab) {
  ASSERT_TRUE(project.CopyFromBuild("menurun"));
  for (int menu = 1; menu <= 2; ++menu) {
    ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + ".bmp", MenuPicture(menu, false, 320, 240)));
    ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + "h.bmp", MenuPicture(menu, true, 320, 240)));
  }
  ASSERT_TRUE(project.WriteText(
      "menurun.ini",
      SettingsText({{"General", {{"Title", "Information stand"}}},
                    {"Rectangles1", {{"1", "20,20,120,80"}, {"2", "140,20,240,80"}, {"3", "20,140,120,200"}}},
                    {"Executable1", {{"1", "_menu2"}, {"2", "tools\\guide.sh --large"}, {"3", ""}}},
                    {"QuitAfterExecute1", {{"1", "FALSE"}, {"2", "FALSE"}, {"3", "TRUE"}}}})));
  ASSERT_TRUE(project.WriteText("probe.py", kProbe));
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));

  LaunchOptions options = OnDisplay(server->display(), project.folder().string());
  options.outputFile = project.Path("probe.out");
  ChildProcess probe({"dbus-run-session", "--", "/usr/bin/python3", project.Path("probe.py"), project.Path("menurun"),
                      project.Path("tree.txt")},
                     options);
  ASSERT_TRUE(probe.started());
  EXPECT_EQ(probe.WaitForExit(Milliseconds(60000)), 0) << project.ReadText("probe.out");
  EXPECT_EQ(project.ReadText("tree.txt"),
            "dialog\tInformation stand\n"
            "push button\tMenu 2\n"
            "push button\tguide.sh\n"
            "push button\tQuit\n"
            "focused\tMenu 2\n"
            "focused\tguide.sh\n")
      << project.ReadText("probe.out");
}

}  // namespace
