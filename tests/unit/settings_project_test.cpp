// ProjectSettings on a real settings file: what the programs read and write,
// and that changes on disk reach the cache. Permission bits:
// tests/unit/posix/.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "common/atomic_file.h"
#include "common/project_settings.h"
#include "tests/support/file_times.h"
#include "tests/unit/settings_test_support.h"

namespace {

class ProjectSettingsTest : public testing::Test {
 protected:
  TempFolder folder{"settings"};
  std::string path = folder.File("menurun.ini");
  ProjectSettings settings{path};

  std::string FileBytes() const { return ReadBytes(path).value_or("<missing>"); }
};

TEST_F(ProjectSettingsTest, MissingFileReadsAsEmpty) {
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "");
  EXPECT_EQ(settings.ReadSetting("AviAlignment", "1", "Center"), "Center");
  EXPECT_FALSE(ReadBytes(path).has_value()) << "reading must not create the file";
}

TEST_F(ProjectSettingsTest, StoringAHotspotWritesThreeSectionsInOrder) {
  settings.WriteSetting("Rectangles2", "1", "10,20,110,70");
  settings.WriteSetting("Executable2", "1", "_menu3");
  settings.WriteSetting("QuitAfterExecute2", "1", "FALSE");
  EXPECT_EQ(FileBytes(),
            "[Rectangles2]\r\n1=10,20,110,70\r\n"
            "[Executable2]\r\n1=_menu3\r\n"
            "[QuitAfterExecute2]\r\n1=FALSE\r\n");
  settings.WriteSetting("Rectangles2", "2", "1,2,3,4");
  EXPECT_EQ(FileBytes(),
            "[Rectangles2]\r\n1=10,20,110,70\r\n2=1,2,3,4\r\n"
            "[Executable2]\r\n1=_menu3\r\n"
            "[QuitAfterExecute2]\r\n1=FALSE\r\n");

  ProjectSettings player(path);
  EXPECT_EQ(player.ReadSetting("rectangles2", "1"), "10,20,110,70");
  EXPECT_EQ(player.ReadSetting("EXECUTABLE2", "1"), "_menu3");
  EXPECT_EQ(player.ReadSetting("QuitAfterExecute2", "1"), "FALSE");
  EXPECT_EQ(player.ReadSetting("QuitAfterExecute2", "2"), "");
}

TEST_F(ProjectSettingsTest, ReplacingAValueKeepsTheRestOfAHandWrittenFile) {
  WriteBytes(path, "; project\n[General]\nTitle = \"Old\" \n\n[Debug]\nLogging=TRUE\n");
  settings.WriteSetting("general", "TITLE", "Change this to the wording you want in the title bar");
  EXPECT_EQ(FileBytes(),
            "; project\n[General]\nTitle = Change this to the wording you want in the title bar\n\n"
            "[Debug]\nLogging=TRUE\n");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "Change this to the wording you want in the title bar");
}

TEST_F(ProjectSettingsTest, ErasingAMenuKeepsItsVideo) {
  for (const char* section : {"Rectangles3", "Executable3", "QuitAfterExecute3", "AviFileName3", "Rectangles4"}) {
    settings.WriteSetting(section, "1", "x");
  }
  for (const char* section : {"Rectangles3", "Executable3", "QuitAfterExecute3"}) {
    settings.DeleteSettingsSection(section);
  }
  EXPECT_EQ(FileBytes(), "[AviFileName3]\r\n1=x\r\n[Rectangles4]\r\n1=x\r\n");
  ProjectSettings player(path);
  EXPECT_EQ(player.ReadSetting("Rectangles3", "1"), "");
  EXPECT_EQ(player.ReadSetting("AviFileName3", "1"), "x");
}

TEST_F(ProjectSettingsTest, DeletingTheFileStartsOver) {
  settings.WriteSetting("General", "Title", "Old");
  settings.DeleteSettingsFile();
  EXPECT_FALSE(ReadBytes(path).has_value());
  EXPECT_EQ(settings.ReadSetting("General", "Title", "none"), "none");
  settings.DeleteSettingsFile();  // a missing file is fine
  settings.WriteSetting("SelectSound", "1", "chimes.wav");
  EXPECT_EQ(FileBytes(), "[SelectSound]\r\n1=chimes.wav\r\n");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "");
}

TEST_F(ProjectSettingsTest, ValuesAreCutTo4095Characters) {
  const std::string stored = std::string(4095, 'a') + "bcd";
  settings.WriteSetting("General", "Title", stored);
  EXPECT_EQ(FileBytes(), "[General]\r\nTitle=" + stored + "\r\n") << "the file keeps the whole value";
  EXPECT_EQ(settings.ReadSetting("General", "Title"), std::string(4095, 'a'));
  EXPECT_EQ(settings.ReadSetting("General", "Missing", stored), std::string(4095, 'a'));
  settings.WriteSetting("General", "Title", std::string(4095, 'z'));
  EXPECT_EQ(settings.ReadSetting("General", "Title"), std::string(4095, 'z'));
}

TEST_F(ProjectSettingsTest, WritesLeaveNoTemporaryFile) {
  settings.WriteSetting("A", "1", "x");
  settings.WriteSetting("A", "2", "y");
  settings.DeleteSettingsSection("A");
  settings.WriteSetting("B", "1", "z");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"menurun.ini"});
}

// A killed writer's temporary file goes with the next write; files whose
// names merely look like ours (an author's "menurun.ini.tmp", a name
// whose check does not hold, ours for another file) and a folder under a
// name of ours stay.
TEST_F(ProjectSettingsTest, AKilledWritersTemporaryFileGoesAndNothingElse) {
  namespace fs = std::filesystem;
  const std::string leftover = TemporaryNameFor(path);
  WriteBytes(leftover, "[Torn");
  const std::string folderOfOurs = TemporaryNameFor(path);
  ASSERT_TRUE(fs::create_directory(folderOfOurs));
  const std::string others[] = {"menurun.ini.tmp", "menurun.ini.0123456789abcdef.tmp", "menurun.ini.01234567.tmp",
                                fs::path(TemporaryNameFor(folder.File("other.ini"))).filename().string()};
  for (const std::string& other : others) WriteBytes(folder.File(other), "the author's");
  settings.WriteSetting("A", "1", "x");
  EXPECT_EQ(FileBytes(), "[A]\r\n1=x\r\n");
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::is_directory(folderOfOurs));
  for (const std::string& other : others) EXPECT_EQ(ReadBytes(folder.File(other)), "the author's") << other;
}

TEST(TemporaryNameTest, IsFreshForEachWriteAndKnownForOursByItsNameAlone) {
  const std::string first = TemporaryNameFor("/p/menurun.ini");
  const std::string second = TemporaryNameFor("/p/menurun.ini");
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    const std::string entry = name.substr(3);
    EXPECT_TRUE(entry.starts_with("menurun.ini.") && entry.ends_with(".tmp")) << name;
    EXPECT_TRUE(IsTemporaryNameFor(entry, "menurun.ini")) << name;
    EXPECT_FALSE(IsTemporaryNameFor(entry, "MENURUN.INI")) << name;
  }
  std::string altered = first.substr(3);
  altered[12] = altered[12] == '0' ? '1' : '0';
  EXPECT_FALSE(IsTemporaryNameFor(altered, "menurun.ini"));
  for (const char* name : {"menurun.ini.tmp", "menurun.ini", "", "menurun.ini.ABCDEF0123456789.tmp"})
    EXPECT_FALSE(IsTemporaryNameFor(name, "menurun.ini")) << name;
}

TEST_F(ProjectSettingsTest, SetPathAddressesAnotherFile) {
  settings.WriteSetting("General", "Title", "first");
  const std::string other = folder.File("other.ini");
  WriteBytes(other, "[General]\r\nTitle=second\r\n");
  settings.SetPath(other);
  EXPECT_EQ(settings.path(), other);
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "second");
  settings.WriteSetting("General", "Title", "third");
  EXPECT_EQ(ReadBytes(other).value_or(""), "[General]\r\nTitle=third\r\n");
  EXPECT_EQ(FileBytes(), "[General]\r\nTitle=first\r\n");
}

TEST(ProjectSettingsWithoutPath, ReadsDefaultsAndWritesNothing) {
  ProjectSettings settings;
  EXPECT_EQ(settings.ReadSetting("General", "Title", "default"), "default");
  settings.WriteSetting("General", "Title", "x");
  settings.DeleteSettingsFile();
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "");
}

TEST_F(ProjectSettingsTest, FileInAMissingFolderReadsAsEmpty) {
  ProjectSettings lost(folder.File("missing/menurun.ini"));
  lost.WriteSetting("General", "Title", "x");
  EXPECT_EQ(lost.ReadSetting("General", "Title"), "");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
}

// Changes made behind the object's back.

TEST_F(ProjectSettingsTest, SeesAFileThatAppeared) {
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "");
  WriteBytes(path, "[General]\r\nTitle=new\r\n");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "new");
}

TEST_F(ProjectSettingsTest, SeesAChangeOfSize) {
  WriteBytes(path, "[General]\r\nTitle=old\r\n");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "old");
  WriteBytes(path, "[General]\r\nTitle=longer\r\n");  // edited in place: same inode
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "longer");
}

// Times of 2001, one step of the system's clock for files apart.
constexpr std::chrono::nanoseconds kOldTime = std::chrono::seconds(1000000000);

TEST_F(ProjectSettingsTest, SeesAChangeOfTheSameSizeByItsTime) {
  WriteBytes(path, "[General]\r\nTitle=one\r\n");
  ASSERT_TRUE(SetModificationTime(path, kOldTime));
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "one");

  WriteBytes(path, "[General]\r\nTitle=two\r\n");
  ASSERT_TRUE(SetModificationTime(path, kOldTime + kFileTimeStep));
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "two");
}

TEST_F(ProjectSettingsTest, SeesAFileReplacedByAnotherOfTheSameSizeAndTime) {
  WriteBytes(path, "[General]\r\nTitle=one\r\n");
  ASSERT_TRUE(SetModificationTime(path, kOldTime));
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "one");

  const std::string replacement = folder.File("replacement");
  WriteBytes(replacement, "[General]\r\nTitle=two\r\n");
  ASSERT_TRUE(SetModificationTime(replacement, kOldTime));
  std::filesystem::rename(replacement, path);
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "two");
}

TEST_F(ProjectSettingsTest, SeesAFileDeletedByOthers) {
  WriteBytes(path, "[General]\r\nTitle=one\r\n");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "one");
  ASSERT_TRUE(std::filesystem::remove(path));
  EXPECT_EQ(settings.ReadSetting("General", "Title", "gone"), "gone");
}

TEST_F(ProjectSettingsTest, SeesWritesOfAnotherObjectAtOnce) {
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "");
  ProjectSettings editor(path);
  editor.WriteSetting("General", "Title", "from the editor");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "from the editor");
  editor.DeleteSettingsSection("General");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "");
  editor.WriteSetting("General", "Title", "again");
  EXPECT_EQ(settings.ReadSetting("General", "Title"), "again");
  editor.DeleteSettingsFile();
  EXPECT_EQ(settings.ReadSetting("General", "Title", "none"), "none");
}

TEST_F(ProjectSettingsTest, AWriteKeepsWhatAnotherWriterStoredMeanwhile) {
  settings.WriteSetting("A", "1", "mine");
  // Another program adds a key by hand a moment later.
  WriteBytes(path, "[A]\r\n1=mine\r\n[B]\r\n1=theirs\r\n");
  settings.WriteSetting("A", "2", "mine too");
  EXPECT_EQ(FileBytes(), "[A]\r\n1=mine\r\n2=mine too\r\n[B]\r\n1=theirs\r\n");
}

}  // namespace
