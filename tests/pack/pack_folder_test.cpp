// The folders a pack reads and writes: what a project's copy takes, which
// folder it may write into, and what it takes back when it does not finish.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pack/copy_folder.h"
#include "pack/pack_manifest.h"
#include "pack/plan_writing.h"
#include "pack/project_files.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Targets(const PackPlan& plan) {
  std::vector<std::string> targets;
  for (const PlannedFile& file : plan.files()) targets.push_back(file.target);
  std::sort(targets.begin(), targets.end());
  return targets;
}

// A folder as an earlier pack left it: its files and the manifest that lists them.
void WriteEarlierPack(const fs::path& folder) {
  WriteFileText(folder / "menu1.bmp", "BM");
  WriteFileText(folder / "menurun-runtime/bin/menurun", "ELF");
  WriteFileText(folder / kManifestFile, ManifestText({"menu1.bmp", "menurun-runtime/bin/menurun"}));
}

TEST(ProjectFilesTest, TheCopyTakesTheProjectButWhatThePackBringsAnewAndTheDebugLog) {
  TempFolder project("pack-project");
  for (const char* name : {"menu1.bmp", "menurun.ini", "docs/guide.txt", "docs/menurun", "AUTODBG.TXT", "Menurun",
                           "menurun-runtime/lib/libold.so", "menurun-pack", "SpotEdit"})
    WriteFileText(project / name, "x");
  WriteFileText(project / "run.sh", "#!/bin/sh\n");
  fs::permissions(project / "run.sh", fs::perms(0755));

  const Expected<ProjectFiles, std::string> files = ListProjectFiles(project.path(), {"menurun", "spotedit", "menurun-runtime"});
  ASSERT_TRUE(files) << files.error();
  // Only names at the top are ours; a program of the same name deeper down is the project's.
  EXPECT_EQ(Targets(files->plan), (std::vector<std::string>{"docs/guide.txt", "docs/menurun", "menu1.bmp", "menurun.ini", "run.sh"}));
  EXPECT_TRUE(files->warnings.empty());
  for (const PlannedFile& file : files->plan.files()) {
    if (file.target == "run.sh") {
      EXPECT_EQ(file.permissions & fs::perms::owner_exec, fs::perms::owner_exec);
    }
    if (file.target == "menu1.bmp") {
      EXPECT_EQ(file.size, 1u);
    }
  }
}

TEST(ProjectFilesTest, LinksToFilesAreCopiedAsFilesAndWhatAStickCannotHoldIsLeftOutWithAWarning) {
  TempFolder project("pack-project");
  TempFolder elsewhere("pack-elsewhere");
  WriteFileText(elsewhere / "shared.wav", "RIFF");
  fs::create_directories(elsewhere / "clips");
  fs::create_symlink(elsewhere / "shared.wav", project / "pass.wav");
  fs::create_symlink(elsewhere / "clips", project / "clips");
  fs::create_symlink(elsewhere / "gone.avi", project / "gone.avi");
  ASSERT_EQ(::mkfifo((project / "pipe").c_str(), 0600), 0);

  const Expected<ProjectFiles, std::string> files = ListProjectFiles(project.path(), {});
  ASSERT_TRUE(files) << files.error();
  ASSERT_EQ(Targets(files->plan), std::vector<std::string>{"pass.wav"});
  EXPECT_EQ(files->plan.files()[0].size, 4u);
  std::vector<std::string> warnings = files->warnings;
  std::sort(warnings.begin(), warnings.end());
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "\"clips\" is a link to a folder, which a FAT stick cannot hold: left out",
                          "\"gone.avi\" is a link that leads nowhere: left out",
                          "\"pipe\" is no file or folder: left out",
                      }));
}

TEST(CopyFolderTest, AFolderThePackMadeIsTakenBackWithTheFoldersAboveItThatItMade) {
  TempFolder place("pack-place");
  {
    Expected<CopyFolder, FolderProblem> folder = CopyFolder::Open(place / "stick/menu", false);
    ASSERT_TRUE(folder) << folder.error().text;
    WriteFileText(folder->path() / "menu1.bmp", "BM");
  }
  EXPECT_EQ(place.Entries(), std::vector<std::string>{});
  {
    Expected<CopyFolder, FolderProblem> folder = CopyFolder::Open(place / "kept", false);
    ASSERT_TRUE(folder);
    WriteFileText(folder->path() / "menu1.bmp", "BM");
    folder->Keep();
  }
  EXPECT_EQ(ReadFileText(place / "kept/menu1.bmp"), "BM");
}

TEST(CopyFolderTest, AnEmptyFolderThatWasThereStaysAndIsEmptiedAgain) {
  TempFolder stick("pack-stick");
  {
    Expected<CopyFolder, FolderProblem> folder = CopyFolder::Open(stick.path(), false);
    ASSERT_TRUE(folder);
    WriteFileText(folder->path() / "docs/guide.txt", "text");
  }
  EXPECT_TRUE(fs::is_directory(stick.path()));
  EXPECT_EQ(stick.Entries(), std::vector<std::string>{});
}

TEST(CopyFolderTest, AFolderHoldingAnythingButAnEarlierPackIsRefusedAndLeftAsItIs) {
  TempFolder place("pack-place");
  WriteFileText(place / "file", "x");
  WriteFileText(place / "full/letter.txt", "mine");
  const struct {
    fs::path folder;
    FolderRefusal refusal;
    std::string text;
  } cases[] = {
      {place / "file", FolderRefusal::NotUsable, "is there and is no folder"},
      {place / "full", FolderRefusal::NotUsable, "is not empty: a pack goes into a new or empty folder"},
  };
  for (const auto& test : cases) {
    for (bool replace : {false, true}) {
      const Expected<CopyFolder, FolderProblem> folder = CopyFolder::Open(test.folder, replace);
      ASSERT_FALSE(folder) << test.folder;
      EXPECT_EQ(folder.error().refusal, test.refusal);
      EXPECT_NE(folder.error().text.find(test.text), std::string::npos) << folder.error().text;
    }
  }
  EXPECT_EQ(ReadFileText(place / "full/letter.txt"), "mine");
}

TEST(CopyFolderTest, AnEarlierPackIsReplacedOnlyWhenAskedAndOnlyWhenItHoldsNothingElse) {
  TempFolder place("pack-place");
  WriteEarlierPack(place / "copy");
  const Expected<CopyFolder, FolderProblem> asked = CopyFolder::Open(place / "copy", false);
  ASSERT_FALSE(asked);
  EXPECT_EQ(asked.error().refusal, FolderRefusal::EarlierPack);
  EXPECT_EQ(ReadFileText(place / "copy/menu1.bmp"), "BM");

  // The player's debug log, written in the copy since, is no part of the pack.
  WriteFileText(place / "copy/docs/autodbg.txt", "dc = 1");
  const Expected<CopyFolder, FolderProblem> foreign = CopyFolder::Open(place / "copy", true);
  ASSERT_FALSE(foreign);
  EXPECT_EQ(foreign.error().refusal, FolderRefusal::NotUsable);
  EXPECT_NE(foreign.error().text.find("\"docs\", which no pack wrote"), std::string::npos) << foreign.error().text;
  EXPECT_EQ(ReadFileText(place / "copy/docs/autodbg.txt"), "dc = 1");

  fs::remove_all(place / "copy/docs");
  // A file of the pack changed since is still the pack's.
  WriteFileText(place / "copy/menu1.bmp", "BM changed");
  {
    Expected<CopyFolder, FolderProblem> replaced = CopyFolder::Open(place / "copy", true);
    ASSERT_TRUE(replaced) << replaced.error().text;
    EXPECT_EQ(fs::directory_iterator(place / "copy"), fs::directory_iterator());
    WriteFileText(replaced->path() / "menu2.bmp", "BM");
    replaced->Keep();
  }
  EXPECT_EQ(ReadFileText(place / "copy/menu2.bmp"), "BM");
}

class CountingProgress : public ProgressReport {
 public:
  void Step(PackStep step) override { steps.push_back(step); }
  void Copied(const CopyProgress& progress) override { last = progress; }
  void Finish() override {}
  std::vector<PackStep> steps;
  CopyProgress last;
};

TEST(PlanWritingTest, FilesAndTextsLandWithTheirPermissionsAndTheProgressCountsAllOfThem) {
  TempFolder from("pack-from");
  TempFolder to("pack-to");
  const std::string clip(3 * 1024 * 1024 + 17, 'c');  // more than one piece
  WriteFileText(from / "clip.avi", clip);
  WriteFileText(from / "read-only.txt", "r");
  fs::permissions(from / "read-only.txt", fs::perms(0444));
  PackPlan plan;
  plan.AddCopy("clips/clip.avi", from / "clip.avi", clip.size(), fs::perms(0640));
  plan.AddCopy("read-only.txt", from / "read-only.txt", 1, fs::perms(0444));
  plan.AddText("menurun", "#!/bin/sh\n", true);
  plan.AddText("note.txt", "note");

  CountingProgress progress;
  const Expected<std::uintmax_t, std::string> written = WritePlan(plan, to.path(), progress);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, clip.size() + 1 + 10 + 4);
  EXPECT_EQ(ReadFileText(to / "clips/clip.avi"), clip);
  EXPECT_EQ(ReadFileText(to / "menurun"), "#!/bin/sh\n");
  EXPECT_EQ(fs::status(to / "menurun").permissions(), fs::perms(0755));
  EXPECT_EQ(fs::status(to / "note.txt").permissions(), fs::perms(0644));
  EXPECT_EQ(fs::status(to / "clips/clip.avi").permissions(), fs::perms(0640));
  // The owner can write every file, so that --replace can remove the copy.
  EXPECT_EQ(fs::status(to / "read-only.txt").permissions(), fs::perms(0644));
  EXPECT_EQ(progress.steps, std::vector<PackStep>{PackStep::Copying});
  EXPECT_EQ(progress.last.files, 4u);
  EXPECT_EQ(progress.last.totalFiles, 4u);
  EXPECT_EQ(progress.last.bytes, plan.bytes());
  EXPECT_EQ(progress.last.totalBytes, plan.bytes());
}

TEST(PlanWritingTest, AFileThatCannotBeReadStopsTheWritingAndNamesIt) {
  TempFolder to("pack-to");
  PackPlan plan;
  plan.AddText("first.txt", "1");
  plan.AddCopy("missing.avi", to / "nowhere.avi", 10, fs::perms(0644));
  plan.AddText("after.txt", "2");
  CountingProgress progress;
  const Expected<std::uintmax_t, std::string> written = WritePlan(plan, to.path(), progress);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("nowhere.avi\" cannot be read"), std::string::npos) << written.error();
  EXPECT_FALSE(fs::exists(to / "after.txt"));
}

}  // namespace
