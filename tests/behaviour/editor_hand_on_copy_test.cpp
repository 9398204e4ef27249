// "Make Hand-on Copy…": the destination asked for, menurun-pack run on the
// project with what the author chose, its progress shown, an earlier copy
// replaced and a project with errors packed only when the author says so,
// Cancel interrupting the pack and waiting for it, and a closing message
// with what the pack told. A script stands in for menurun-pack beside the
// editor: it records its arguments and answers as the test wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/pack_progress_dialog.h"
#include "tests/behaviour/editor_test_fixture.h"
#include "tests/support/wait.h"

namespace {

using namespace editor_test;

constexpr Milliseconds kPackLimit(20000);

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class EditorHandOnCopyTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteSplash();
    // The stand-in: run N appends its arguments to runs.txt and answers
    // with output.N and status N (or waits to be interrupted, "wait").
    std::ofstream(programDir / "menurun-pack") << "#!/bin/sh\n"
                                                  "here=$(dirname \"$0\")\n"
                                                  "printf '%s|' \"$@\" >> \"$here/runs.txt\"\n"
                                                  "echo >> \"$here/runs.txt\"\n"
                                                  "run=$(wc -l < \"$here/runs.txt\")\n"
                                                  "cat \"$here/output.$run\"\n"
                                                  "status=$(cat \"$here/status.$run\")\n"
                                                  "if [ \"$status\" = wait ]; then\n"
                                                  "  trap 'echo \"menurun-pack: interrupted\"; exit 143' TERM\n"
                                                  "  while :; do sleep 0.02; done\n"
                                                  "fi\n"
                                                  "exit \"$status\"\n";
    fs::permissions(programDir / "menurun-pack", fs::perms(0755));
  }

  void Answer(int run, const std::string& output, const std::string& status) {
    std::ofstream(programDir / ("output." + std::to_string(run))) << output;
    std::ofstream(programDir / ("status." + std::to_string(run))) << status;
  }

  // The destination dialog answered: the folder or image chosen, then OK.
  void ChooseDestination(const std::string& destination, bool image = false) {
    recorder.modalScripts[IDD_HAND_ON_COPY] = [destination, image](RecordingHost& window) {
      window.controls[IDC_COPY_INTO_FOLDER].check = image ? 0 : 1;
      window.controls[IDC_COPY_AS_IMAGE].check = image ? 1 : 0;
      window.controls[IDC_COPY_DESTINATION].text = destination;
      window.dialog()->OnOK();
    };
  }

  // The progress dialog left to run as its timer would, until it ends;
  // `cancelAfter` presses Cancel once that many ticks have passed.
  void LetProgressRun(int cancelAfter = -1) {
    recorder.modalScripts[IDD_HAND_ON_PROGRESS] = [this, cancelAfter](RecordingHost& window) {
      int ticks = 0;
      EXPECT_EQ(window.timers.count(PackProgressDialog::kPollTimer), 1u);
      const bool ended = WaitWithPauses(
          [&] {
            if (ticks++ == cancelAfter) {
              window.dialog()->OnCancel();
              cancelledWhileRunning = !window.ended();
            }
            window.dialog()->OnTimer(PackProgressDialog::kPollTimer);
            if (window.controls[IDC_PACK_COUNTS].text.size() > counts.size()) counts = window.controls[IDC_PACK_COUNTS].text;
            return window.ended();
          },
          kPackLimit, Milliseconds(20), SleepFor);
      EXPECT_TRUE(ended) << "the pack never ended";
      if (!ended) window.dialog()->EndDialog(kIdCancel);
    };
  }

  std::vector<std::string> Runs() const {
    std::vector<std::string> runs;
    std::istringstream lines(ReadText(programDir / "runs.txt"));
    for (std::string line; std::getline(lines, line);) runs.push_back(line);
    return runs;
  }
  std::vector<std::string> Messages() const { return recorder.CallsStartingWith("ShowMessageBox "); }
  std::string Project() const { return programDir.string(); }

  std::string counts;  // the longest counts the progress dialog showed
  bool cancelledWhileRunning = false;
};

TEST_F(EditorHandOnCopyTest, TheProjectGoesIntoTheChosenFolderWithTheProgressShownAndWhatThePackToldAtTheEnd) {
  Answer(1,
         "progress checking\n0 errors, 0 warnings\nprogress gathering\nprogress copying 1 3 4000000 9000000\n"
         "progress copying 3 3 9000000 9000000\n"
         "menurun-pack: \"/media/stick\" holds the hand-on copy: 3 files, 9.0 MB, 0 warnings\n",
         "0");
  ChooseDestination("/media/stick");
  LetProgressRun();
  EditorDialog& editor = Start();
  editor.MakeHandOnCopy();
  EXPECT_EQ(Runs(), std::vector<std::string>{"--progress-lines|" + Project() + "|/media/stick|"});
  EXPECT_EQ(counts, "3 of 3 files, 9.0 of 9.0 MB");
  EXPECT_EQ(Messages(), std::vector<std::string>{"ShowMessageBox The hand-on copy is made:\n0 errors, 0 warnings\n"
                                                 "\"/media/stick\" holds the hand-on copy: 3 files, 9.0 MB, 0 warnings"});
}

TEST_F(EditorHandOnCopyTest, BrowseForAnImageNamesTheFileInTheChosenFolderAfterTheProject) {
  Answer(1, "menurun-pack: \"x.iso\" holds the hand-on copy as an ISO image\n", "0");
  recorder.folderDialogAnswers.push_back("/media/discs");
  std::string offered;
  recorder.modalScripts[IDD_HAND_ON_COPY] = [&offered](RecordingHost& window) {
    offered = window.controls[IDC_COPY_DESTINATION].text;
    window.controls[IDC_COPY_INTO_FOLDER].check = 0;
    window.controls[IDC_COPY_AS_IMAGE].check = 1;
    window.dialog()->OnCommand(IDC_COPY_BROWSE);
    window.dialog()->OnOK();
  };
  LetProgressRun();
  Start().MakeHandOnCopy();
  EXPECT_EQ(offered, "");
  EXPECT_EQ(recorder.CallsStartingWith("GetExistingFolder"),
            std::vector<std::string>{"GetExistingFolder Choose the folder for the image file"});
  const std::string image = "/media/discs/" + programDir.filename().string() + ".iso";
  EXPECT_EQ(Runs(), std::vector<std::string>{"--progress-lines|--iso|" + image + "|" + Project() + "|"});
}

TEST_F(EditorHandOnCopyTest, WithoutADestinationTheDialogSaysSoAndStaysOpen) {
  bool endedEmpty = true;
  recorder.modalScripts[IDD_HAND_ON_COPY] = [&endedEmpty](RecordingHost& window) {
    window.dialog()->OnOK();
    endedEmpty = window.ended();
    window.dialog()->OnCancel();
  };
  Start().MakeHandOnCopy();
  EXPECT_FALSE(endedEmpty);
  EXPECT_EQ(Messages(), std::vector<std::string>{"ShowMessageBox Choose the folder or the image file the copy goes to."});
  EXPECT_FALSE(fs::exists(programDir / "runs.txt"));
}

TEST_F(EditorHandOnCopyTest, AnEarlierCopyIsReplacedOnlyWhenTheAuthorSaysYes) {
  for (const int answer : {kIdNo, kIdYes}) {
    SCOPED_TRACE(answer == kIdYes ? "yes" : "no");
    fs::remove(programDir / "runs.txt");
    recorder.calls.clear();
    Answer(1, "menurun-pack: \"/media/stick\" holds an earlier hand-on copy: --replace replaces it\n", "3");
    Answer(2, "menurun-pack: \"/media/stick\" holds the hand-on copy: 3 files, 9.0 MB, 0 warnings\n", "0");
    recorder.messageBoxAnswers = {answer};
    ChooseDestination("/media/stick");
    LetProgressRun();
    Start().MakeHandOnCopy();
    std::vector<std::string> runs{"--progress-lines|" + Project() + "|/media/stick|"};
    std::vector<std::string> messages{"ShowMessageBox /media/stick holds an earlier hand-on copy. Replace it?"};
    if (answer == kIdYes) {
      runs.push_back("--progress-lines|--replace|" + Project() + "|/media/stick|");
      messages.push_back("ShowMessageBox The hand-on copy is made:\n\"/media/stick\" holds the hand-on copy: 3 files, "
                         "9.0 MB, 0 warnings");
    }
    EXPECT_EQ(Runs(), runs);
    EXPECT_EQ(Messages(), messages);
  }
}

TEST_F(EditorHandOnCopyTest, TheErrorsThatStoppedThePackAreShownAndTheCopyIsForcedOnlyWhenAsked) {
  const std::string errors =
      "menu 1, hotspot 1: error: it runs \"missing.sh\", which cannot be found\n1 error, 0 warnings\n"
      "menurun-pack: the project has 1 error, so nothing was packed; --force packs it anyway\n";
  Answer(1, errors, "1");
  Answer(2, errors, "0");
  recorder.messageBoxAnswers = {kIdYes};
  ChooseDestination("/media/stick");
  LetProgressRun();
  Start().MakeHandOnCopy();
  EXPECT_EQ(Runs(), (std::vector<std::string>{"--progress-lines|" + Project() + "|/media/stick|",
                                              "--progress-lines|--force|" + Project() + "|/media/stick|"}));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0],
            "ShowMessageBox The project has errors, so no copy was made:\n"
            "menu 1, hotspot 1: error: it runs \"missing.sh\", which cannot be found\n1 error, 0 warnings\n"
            "the project has 1 error, so nothing was packed; --force packs it anyway\n\nMake the copy anyway?");
}

TEST_F(EditorHandOnCopyTest, CancelInterruptsThePackAndTheDialogWaitsUntilItHasTakenItsWorkBack) {
  Answer(1, "progress checking\nprogress copying 1 300 1000 900000000\n", "wait");
  ChooseDestination("/media/stick");
  LetProgressRun(5);
  Start().MakeHandOnCopy();
  EXPECT_TRUE(cancelledWhileRunning) << "the dialog ended before the pack did";
  EXPECT_EQ(recorder.CallsStartingWith("EndDialog"), (std::vector<std::string>{"EndDialog 1", "EndDialog 2"}));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"ShowMessageBox The hand-on copy was cancelled: what it had written is taken back."});
}

TEST_F(EditorHandOnCopyTest, APackThatFailsIsToldWithItsReasonAndWithoutAPackTheAuthorIsToldWhereItWasLookedFor) {
  Answer(1, "menurun-pack: \"/media/stick\" is not empty: a pack goes into a new or empty folder\n", "4");
  ChooseDestination("/media/stick");
  LetProgressRun();
  EditorDialog& editor = Start();
  editor.MakeHandOnCopy();
  EXPECT_EQ(Messages(), std::vector<std::string>{"ShowMessageBox The hand-on copy could not be made:\n"
                                                 "\"/media/stick\" is not empty: a pack goes into a new or empty folder"});

  recorder.calls.clear();
  fs::remove(programDir / "menurun-pack");
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  ::setenv("PATH", (root.path() / "nothing").c_str(), 1);
  editor.MakeHandOnCopy();
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"ShowMessageBox There is no menurun-pack to make the copy with: " +
                                                 programDir.string() + "/menurun-pack is not there, nor on the PATH."});
  EXPECT_EQ(recorder.CallsStartingWith("RunModal"), std::vector<std::string>{});
}

}  // namespace
