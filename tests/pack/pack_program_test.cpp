// menurun-pack as an author runs it on small projects: the check stops a
// broken project unless forced, the copy holds the project and a runtime
// that runs, earlier copies are replaced only when asked, the image is a
// disc with Rock Ridge and Joliet names, and an interrupted pack leaves
// nothing behind. The runtime is gathered from this system every time.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/gst_libraries.h"
#include "tests/e2e/support/child_process.h"
#include "tests/e2e/support/wait.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr Milliseconds kPackLimit(120000);

bool Executable(const fs::path& file) {
  return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

struct PackRun {
  std::optional<int> status;
  std::string output;  // standard output and error
};

class PackProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* binaryDir = std::getenv("MENURUN_BINARY_DIR");
    pack_ = fs::path(binaryDir ? binaryDir : "") / "bin" / "menurun-pack";
    if (!binaryDir || !fs::exists(pack_)) GTEST_SKIP() << "menurun-pack is not built";
    WriteProject(project_.path(), "report.sh");
  }

  // Menu 1 with a hotspot that runs `action`.
  static void WriteProject(const fs::path& folder, const std::string& action, const std::string& title = "Handed on") {
    const BmpSpec picture{64, 48, 24, 40, {}, [](int x, int) { return x < 32 ? 0x204080u : 0xC0C0C0u; }};
    ASSERT_TRUE(WriteFileBytes((folder / "menu1.bmp").string(), MakeBmp(picture)));
    ASSERT_TRUE(WriteFileBytes((folder / "menu1h.bmp").string(), MakeBmp(picture)));
    WriteFileText(folder / "menurun.ini", "[General]\nTitle=" + title + "\n[Rectangles1]\n1=0,0,32,24\n[Executable1]\n1=" +
                                      action + "\n[QuitAfterExecute1]\n1=FALSE\n");
    WriteFileText(folder / "report.sh", "#!/bin/sh\necho ran > report.txt\n");
    fs::permissions(folder / "report.sh", fs::perms(0755));
  }

  PackRun Pack(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    const fs::path output = scratch_ / "output.txt";
    std::vector<std::string> command{pack_.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    LaunchOptions options;
    options.outputFile = output.string();
    options.environment = environment;
    ChildProcess child(command, options);
    PackRun run{child.WaitForExit(kPackLimit), {}};
    run.output = ReadFileText(output);
    return run;
  }

  static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  fs::path pack_;
  TempFolder project_{"pack-project"};
  TempFolder scratch_{"pack-scratch"};
};

TEST_F(PackProgramTest, TheCheckersErrorsStopThePackUnlessForcedAndWarningsNeverDo) {
  WriteProject(project_.path(), "missing.sh");
  const fs::path copy = scratch_ / "copy";
  const PackRun stopped = Pack({project_.path().string(), copy.string()});
  EXPECT_EQ(stopped.status, 1) << stopped.output;
  EXPECT_TRUE(Holds(stopped.output, "menu 1, hotspot 1: error: it runs \"missing.sh\", which cannot be found"))
      << stopped.output;
  EXPECT_TRUE(Holds(stopped.output, "menurun-pack: the project has 1 error, so nothing was packed; --force packs it anyway"))
      << stopped.output;
  EXPECT_FALSE(fs::exists(copy));

  const PackRun forced = Pack({"--force", project_.path().string(), copy.string()});
  EXPECT_EQ(forced.status, 0) << forced.output;
  EXPECT_TRUE(Holds(forced.output, "holds the hand-on copy: ")) << forced.output;
  EXPECT_TRUE(Holds(forced.output, ", 1 error, 0 warnings")) << forced.output;
  EXPECT_EQ(ReadFileText(copy / "menurun.ini"), ReadFileText(project_ / "menurun.ini"));

  // A warning (of the checker, or of a name) never stops it.
  WriteProject(project_.path(), "report.sh", "Change this to the wording you want in the title bar");
  WriteFileText(project_ / "docs/what?.txt", "?");
  const PackRun warned = Pack({project_.path().string(), (scratch_ / "warned").string()});
  EXPECT_EQ(warned.status, 0) << warned.output;
  EXPECT_TRUE(Holds(warned.output, "menurun-pack: warning: \"docs/what?.txt\": a FAT stick or Joliet cannot hold the "
                                   "character \"?\" in a name"))
      << warned.output;
  EXPECT_TRUE(Holds(warned.output, "holds the hand-on copy: ") && Holds(warned.output, ", 2 warnings")) << warned.output;
}

TEST_F(PackProgramTest, TheCopyHoldsTheProjectBesideARuntimeThatRunsWithAndWithoutExecuteBits) {
  // What an earlier bundle and the player left in the project.
  WriteFileText(project_ / "autodbg.txt", "dc = 1, rect = 0,0,1,1\n");
  WriteFileText(project_ / "menurun", "an old program");
  WriteFileText(project_ / "menurun-runtime/lib/libold.so.1", "old");
  const fs::path copy = scratch_ / "stick";
  const PackRun run = Pack({project_.path().string(), copy.string()});
  ASSERT_EQ(run.status, 0) << run.output;

  EXPECT_EQ(ReadFileText(copy / "menu1.bmp"), ReadFileText(project_ / "menu1.bmp"));
  EXPECT_TRUE(Executable(copy / "report.sh"));
  EXPECT_FALSE(fs::exists(copy / "autodbg.txt"));
  EXPECT_FALSE(fs::exists(copy / "menurun-runtime/lib/libold.so.1"));
  for (const char* starter : {"menurun", "spotedit", "menucheck", "autorun.sh"}) {
    EXPECT_TRUE(Executable(copy / starter)) << starter;
    EXPECT_EQ(ReadFileText(copy / starter).rfind("#!/bin/sh\n", 0), 0u) << starter;
  }
  for (const char* file : {"spotedit.bmp", "menurun-bundle.txt", "menurun-runtime/bin/menurun",
                           "menurun-runtime/libc/ld-linux-x86-64.so.2", "menurun-runtime/libc/libc.so.6",
                           "menurun-runtime/lib/libQt6Widgets.so.6", "menurun-runtime/qt-plugins/platforms/libqxcb.so",
                           "menurun-runtime/qt-plugins/imageformats/libqjpeg.so",
                           "menurun-runtime/gstreamer/libgstavi.so", "menurun-runtime/gstreamer/libgstalsa.so",
                           "menurun-runtime/fonts/fonts.conf",
                           "menurun-runtime/fonts/ms_sans_serif.ttf",
                           "menurun-runtime/licences/libc6.txt"})
    EXPECT_TRUE(fs::is_regular_file(copy / file)) << file;
  // Those the player opens at its first clip or sound, though no program
  // of the copy names them.
  for (const char* library : kGstreamerLibraries)
    EXPECT_TRUE(fs::is_regular_file(copy / "menurun-runtime/lib" / library)) << library;
  EXPECT_TRUE(Holds(ReadFileText(copy / "menurun-runtime/manifest.txt"), "\nlibc6 ")) << ReadFileText(copy / "menurun-runtime/manifest.txt");
  // Nothing of Windows without the Windows programs.
  EXPECT_FALSE(fs::exists(copy / "autorun.inf"));
  EXPECT_FALSE(Holds(ReadFileText(copy / "menurun-bundle.txt"), "Windows"));

  // Every file is listed, and the copy has no links (FAT has none).
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(copy)) {
    EXPECT_FALSE(entry.is_symlink()) << entry.path();
    if (entry.is_regular_file()) ++files;
  }
  EXPECT_TRUE(Holds(run.output, "holds the hand-on copy: " + std::to_string(files) + " files, ")) << run.output;

  // The bundled checker runs through the bundled loader, and through the
  // host's where the medium dropped the execute bits.
  const std::optional<std::string> checked = RunTool({(copy / "menucheck").string(), copy.string()}, {}, kPackLimit);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(Holds(*checked, "0 errors")) << *checked;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(copy)) {
    if (entry.is_regular_file())
      fs::permissions(entry.path(), fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::remove);
  }
  const std::optional<std::string> withoutBits = RunTool({"sh", (copy / "menucheck").string(), copy.string()}, {}, kPackLimit);
  ASSERT_TRUE(withoutBits);
  EXPECT_TRUE(Holds(*withoutBits, "0 errors")) << *withoutBits;
}

TEST_F(PackProgramTest, AnEarlierCopyIsReplacedOnlyWhenAskedAndNothingElseIsEverEmptied) {
  const fs::path copy = scratch_ / "copy";
  ASSERT_EQ(Pack({project_.path().string(), copy.string()}).status, 0);
  const PackRun again = Pack({project_.path().string(), copy.string()});
  EXPECT_EQ(again.status, 3) << again.output;
  EXPECT_TRUE(Holds(again.output, "holds an earlier hand-on copy: --replace replaces it")) << again.output;

  WriteFileText(project_ / "menu2.bmp", ReadFileText(project_ / "menu1.bmp"));
  const PackRun replaced = Pack({"--replace", project_.path().string(), copy.string()});
  EXPECT_EQ(replaced.status, 0) << replaced.output;
  EXPECT_TRUE(fs::exists(copy / "menu2.bmp"));

  WriteFileText(copy / "letter.txt", "mine");
  const PackRun foreign = Pack({"--replace", project_.path().string(), copy.string()});
  EXPECT_EQ(foreign.status, 4) << foreign.output;
  EXPECT_EQ(ReadFileText(copy / "letter.txt"), "mine");
  EXPECT_TRUE(fs::exists(copy / "menurun-runtime/bin/menurun"));

  // A folder that is no copy, and a copy inside the project, are refused.
  const PackRun full = Pack({"--replace", project_.path().string(), scratch_.path().string()});
  EXPECT_EQ(full.status, 4) << full.output;
  const PackRun inside = Pack({project_.path().string(), (project_ / "stick").string()});
  EXPECT_EQ(inside.status, 4) << inside.output;
  EXPECT_TRUE(Holds(inside.output, "lies inside the project folder")) << inside.output;
  EXPECT_FALSE(fs::exists(project_ / "stick"));
}

TEST_F(PackProgramTest, TheImageKeepsExecuteBitsInRockRidgeLongNamesInJolietAndTheTitleAsLabel) {
  if (!ProgramOnPath("xorriso")) GTEST_SKIP() << "xorriso is not installed";
  WriteProject(project_.path(), "report.sh", "Menü für Straße");
  const std::string longName = "a clip with a name of more than sixty-four characters, as Joliet holds.avi";
  WriteFileText(project_ / longName, "RIFF");
  const fs::path image = scratch_ / "menu.iso";
  const PackRun run = Pack({"--iso", image.string(), project_.path().string()});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Holds(run.output, "holds the hand-on copy as an ISO image of ")) << run.output;
  EXPECT_TRUE(Holds(run.output, "volume MENU_FUR_STRASSE")) << run.output;
  EXPECT_TRUE(Holds(run.output, "longer than the 64 characters Joliet holds")) << run.output;
  // Only the image is left beside it.
  std::vector<std::string> left = scratch_.Entries();
  left.erase(std::remove(left.begin(), left.end(), "output.txt"), left.end());
  EXPECT_EQ(left, std::vector<std::string>{"menu.iso"});

  const std::optional<std::string> volume = RunTool({"xorriso", "-indev", image.string(), "-pvd_info"}, {});
  ASSERT_TRUE(volume);
  EXPECT_TRUE(Holds(*volume, "MENU_FUR_STRASSE")) << *volume;
  const fs::path extracted = scratch_ / "extracted";
  ASSERT_TRUE(RunTool({"xorriso", "-osirrox", "on", "-indev", image.string(), "-extract", "/", extracted.string()}, {},
                      kPackLimit));
  EXPECT_TRUE(Executable(extracted / "report.sh"));
  EXPECT_TRUE(Executable(extracted / "menurun"));
  EXPECT_TRUE(Executable(extracted / "menurun-runtime/libc/ld-linux-x86-64.so.2"));
  EXPECT_TRUE(fs::exists(extracted / longName));
  const std::optional<std::string> joliet = RunTool({"xorriso", "-read_fs", "norock", "-indev", image.string(), "-ls", "/"}, {});
  ASSERT_TRUE(joliet);
  EXPECT_TRUE(Holds(*joliet, "'menurun-bundle.txt'")) << *joliet;

  // An image of an earlier pack is replaced when asked; another file never.
  EXPECT_EQ(Pack({"--iso", image.string(), project_.path().string()}).status, 3);
  EXPECT_EQ(Pack({"--replace", "--iso", image.string(), project_.path().string()}).status, 0);
  WriteFileText(scratch_ / "notes.iso", "not an image");
  EXPECT_EQ(Pack({"--replace", "--iso", (scratch_ / "notes.iso").string(), project_.path().string()}).status, 4);
  EXPECT_EQ(ReadFileText(scratch_ / "notes.iso"), "not an image");
}

TEST_F(PackProgramTest, WithoutXorrisoTheImageOptionSaysWhatToInstall) {
  const PackRun run = Pack({"--iso", (scratch_ / "menu.iso").string(), project_.path().string()},
                       {"PATH=" + (scratch_ / "empty").string()});
  EXPECT_EQ(run.status, 4) << run.output;
  EXPECT_TRUE(Holds(run.output, "xorriso, which is not installed: apt install xorriso")) << run.output;
}

TEST_F(PackProgramTest, ProgressLinesNameEachStepAndCountFilesAndBytesUpToTheirTotals) {
  const fs::path copy = scratch_ / "copy";
  const PackRun run = Pack({"--progress-lines", project_.path().string(), copy.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> steps;
  std::string lastCopying;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("progress ")) continue;
    if (line.starts_with("progress copying "))
      lastCopying = line;
    else
      steps.push_back(line);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"progress checking", "progress gathering"}));
  std::istringstream counts(lastCopying.substr(17));
  std::uintmax_t files = 0, totalFiles = 0, bytes = 0, totalBytes = 0;
  ASSERT_TRUE(counts >> files >> totalFiles >> bytes >> totalBytes) << lastCopying;
  EXPECT_EQ(files, totalFiles);
  EXPECT_EQ(bytes, totalBytes);
  EXPECT_GT(totalBytes, 20000000u);  // the runtime
}

TEST_F(PackProgramTest, AnInterruptedPackTakesBackTheFolderItMadeAndTheFilesItPutIntoOneThatWasThere) {
  // Big enough that the copy is still going when the signal comes.
  const fs::path clip = project_ / "clip.avi";
  std::ofstream(clip).close();
  fs::resize_file(clip, 2'000'000'000);
  const fs::path made = scratch_ / "made";
  const fs::path empty = scratch_ / "empty";
  fs::create_directory(empty);
  for (const fs::path& copy : {made / "copy", empty}) {
    const fs::path output = scratch_ / "progress.txt";
    LaunchOptions options;
    options.outputFile = output.string();
    ChildProcess child({pack_.string(), "--progress-lines", project_.path().string(), copy.string()}, options);
    ASSERT_TRUE(WaitUntil([&] { return Holds(ReadFileText(output), "progress copying"); }, kPackLimit)) << ReadFileText(output);
    ASSERT_EQ(::kill(child.pid(), SIGTERM), 0);
    EXPECT_EQ(child.WaitForExit(kPackLimit), 128 + SIGTERM) << ReadFileText(output);
    EXPECT_TRUE(Holds(ReadFileText(output), "menurun-pack: interrupted: what was written is taken back")) << ReadFileText(output);
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::is_directory(empty));
  EXPECT_TRUE(fs::is_empty(empty));
}

TEST_F(PackProgramTest, TheWindowsProgramsGoBesideTheStartersWithAnAutorunInfWhenGiven) {
  const fs::path windows = scratch_ / "windows";
  for (const char* program : {"menurun.exe", "spotedit.exe", "menucheck.exe"}) WriteFileText(windows / program, "MZ");
  WriteFileText(project_ / "MENURUN.EXE", "MZ old");
  WriteFileText(project_ / "AUTORUN.INF", "[autorun]\r\nopen=old.exe\r\n");
  const fs::path copy = scratch_ / "copy";
  const PackRun run = Pack({"--windows", windows.string(), project_.path().string(), copy.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFileText(copy / "menurun.exe"), "MZ");
  EXPECT_FALSE(fs::exists(copy / "MENURUN.EXE"));
  EXPECT_FALSE(fs::exists(copy / "AUTORUN.INF"));
  EXPECT_EQ(ReadFileText(copy / "autorun.inf"), "[autorun]\r\nopen=menurun.exe\r\nicon=menurun.exe\r\nlabel=Handed on\r\n");
  EXPECT_TRUE(Holds(ReadFileText(copy / "menurun-bundle.txt"), "On Windows: double-click menurun.exe"));

  fs::remove(windows / "spotedit.exe");
  const PackRun lacking = Pack({"--windows", windows.string(), project_.path().string(), (scratch_ / "other").string()});
  EXPECT_EQ(lacking.status, 4) << lacking.output;
  EXPECT_TRUE(Holds(lacking.output, "lacks spotedit.exe")) << lacking.output;
}

}  // namespace
