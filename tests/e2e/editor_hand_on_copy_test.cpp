// "Make Hand-on Copy…" in the editor as an author uses it: chosen from the
// context menu, a folder typed into its dialog, menurun-pack (the build's,
// beside the editor) run with its progress shown, the copy made and told;
// and Cancel pressed while it copies, after which no half copy is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/e2e/support/editor_test.h"

namespace fs = std::filesystem;

namespace {

constexpr Milliseconds kPackLimit(120000);

class EditorHandOnCopyTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* program : {"menurun", "menucheck", "menurun-pack"}) ASSERT_TRUE(project.CopyFromBuild(program));
    for (int menu = 1; menu <= 2; ++menu)
      ASSERT_TRUE(project.WritePicture("menu" + std::to_string(menu) + ".bmp", Normal(menu)));
  }

  // Chooses the last item of the context menu, types the folder into the
  // dialog and accepts it.
  void MakeCopyInto(const fs::path& folder) {
    ASSERT_NO_FATAL_FAILURE(OpenContextMenu());
    // Up from a menu without a current item reaches its last item.
    ASSERT_TRUE(desktop->Key("Up"));
    ASSERT_TRUE(desktop->Key("Return"));
    ASSERT_TRUE(WaitForDialog("Make Hand-on Copy")) << "the item opened no dialog";
    // From the first choice (into a folder) on to the destination.
    ASSERT_TRUE(desktop->Key("Tab"));
    ASSERT_TRUE(desktop->Type(folder.string()));
    ASSERT_TRUE(desktop->Key("Return"));
  }

  // The closing message, answered with OK.
  void AcknowledgeMessage() {
    ASSERT_TRUE(WaitUntil([&] { return WaitForDialog("spotedit").has_value(); }, kPackLimit)) << "no closing message";
    ASSERT_TRUE(desktop->Key("Return"));
    ASSERT_TRUE(WaitUntil([&] { return desktop->WindowsOf(editor.pid()).size() == 1; })) << "the message stayed open";
  }

  TempFolder elsewhere_{"menurun-e2e-copy"};
};

TEST_F(EditorHandOnCopyTest, TheCopyIsMadeIntoTheFolderTheAuthorNamesWithTheProjectAndARuntime) {
  const fs::path stick = elsewhere_ / "stick";
  ASSERT_NO_FATAL_FAILURE(MakeCopyInto(stick));
  ASSERT_NO_FATAL_FAILURE(AcknowledgeMessage());
  for (const char* file : {"menu1.bmp", "menu1h.bmp", "menurun", "spotedit", "menucheck", "autorun.sh",
                           "menurun-runtime/bin/spotedit", "menurun-runtime/packed-files.txt"})
    EXPECT_TRUE(fs::is_regular_file(stick / file)) << file;
  EXPECT_FALSE(fs::exists(stick / "menurun-pack"));
  EXPECT_TRUE(editor.running());
}

TEST_F(EditorHandOnCopyTest, CancelWhileItCopiesLeavesNoHalfCopyBehind) {
  // A clip big enough that the copy is still going when Cancel is pressed.
  std::ofstream(project.Path("big.avi")).close();
  fs::resize_file(project.Path("big.avi"), 4'000'000'000);
  const fs::path stick = elsewhere_ / "stick";
  ASSERT_NO_FATAL_FAILURE(MakeCopyInto(stick));
  ASSERT_TRUE(WaitForDialog("Making Hand-on Copy")) << "no progress is shown";
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(stick); }, kPackLimit)) << "the copy never began";
  ASSERT_TRUE(desktop->Key("Escape"));
  ASSERT_NO_FATAL_FAILURE(AcknowledgeMessage());
  EXPECT_FALSE(fs::exists(stick));
  EXPECT_EQ(elsewhere_.Entries(), std::vector<std::string>{});
  EXPECT_TRUE(editor.running());
}

}  // namespace
