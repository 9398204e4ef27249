// A FIFO under the settings file's name would block the open for ever:
// the editor's title dialog shows the defaults at once, and the FIFO is
// not replaced.
#include <sys/stat.h>

#include <string>

#include "tests/behaviour/editor_test_fixture.h"
#include "tests/support/posix/deadline_child.h"

namespace {

using namespace editor_test;

class EditorSettingsDialogsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteSplash();
  }
};

TEST_F(EditorSettingsDialogsTest, ASettingsFileThatIsAFifoReadsAsMissingAtOnce) {
  ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
  const std::optional<int> result = RunInChildWithDeadline([this] {
    EditorDialog& editor = Start();
    std::string title;
    recorder.modalScripts[132] = [&title](RecordingHost& window) {
      title = window.controls[1010].text;
      window.dialog()->OnOK();
    };
    editor.ConfigureTitleAndSounds();
    return title == "Change this to the wording you want in the title bar" ? 0 : 1;
  });
  EXPECT_EQ(result, 0) << "the dialog blocked, crashed or showed another title";
  EXPECT_TRUE(fs::is_fifo(SettingsFile()));
}

}  // namespace
