#include "platform/qt/qt_shell_launcher.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/qt/media_test_support.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text, bool executable) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

// A script that appends one line per argument, then a line "--", to `log`.
std::string LoggingScript(const fs::path& log) {
  return "#!/bin/sh\n"
         "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> '" +
         log.string() +
         "'\n"
         "echo -- >> '" +
         log.string() + "'\n";
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Waits until `log` holds `runs` finished runs of LoggingScript and returns its lines.
std::vector<std::string> WaitForRuns(const fs::path& log, std::size_t runs) {
  media_test::WaitUntil([&] {
    const std::vector<std::string> lines = ReadLines(log);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "--")) >= runs;
  });
  return ReadLines(log);
}

// The current folder is a temporary one with a program and a document.
// A desktop opener of our own, first on PATH, logs what it was asked to open.
class ShellLauncherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    opener_ = std::make_unique<media_test::TemporaryFolder>();
    WriteFile(opener_->path() / "bin" / "xdg-open", LoggingScript(opener_->path() / "opened.log"), true);
    const char* path = std::getenv("PATH");
    previousPath_ = path ? path : "";
    ::setenv("PATH", ((opener_->path() / "bin").string() + ":" + previousPath_).c_str(), 1);
  }
  static void TearDownTestSuite() {
    ::setenv("PATH", previousPath_.c_str(), 1);
    opener_.reset();
  }

  void SetUp() override {
    root_ = folder_.path();
    opened_ = opener_->path() / "opened.log";
    fs::remove(opened_);
    WriteFile(root_ / "tools" / "run.sh", LoggingScript(root_ / "program.log"), true);
    WriteFile(root_ / "notes.txt", "text\n", false);
    WriteFile(root_ / "data.bin", "no program\n", true);
    previousDirectory_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override { fs::current_path(previousDirectory_); }

  static std::string FileUrl(const fs::path& path) { return "file://" + path.string(); }

  static inline std::unique_ptr<media_test::TemporaryFolder> opener_;
  static inline std::string previousPath_;
  media_test::TemporaryFolder folder_;
  fs::path root_;
  fs::path opened_;
  fs::path previousDirectory_;
  QtShellLauncher launcher_;
};

TEST_F(ShellLauncherTest, StartsAProgramWithItsParametersSplitAndLiteral) {
  launcher_.ShellExecuteFile("open", "TOOLS\\Run.SH", std::string("one \"two three\" ;rm $(id) |x"), kShowNormal);
  const std::vector<std::string> expected = {"one", "two three", ";rm", "$(id)", "|x", "--"};
  EXPECT_EQ(WaitForRuns(root_ / "program.log", 1), expected);
  EXPECT_FALSE(fs::exists(opened_));
}

TEST_F(ShellLauncherTest, NoParametersAndAnEmptyTextBothGiveNoArguments) {
  launcher_.ShellExecuteFile("open", "tools/run.sh", std::nullopt, kShowNormal);
  launcher_.ShellExecuteFile("open", "tools/run.sh", std::string(), kShowNormal);
  EXPECT_EQ(WaitForRuns(root_ / "program.log", 2), (std::vector<std::string>{"--", "--"}));
}

TEST_F(ShellLauncherTest, DocumentsFoldersAndUrlsGoToTheDesktopOpener) {
  struct Case {
    std::string file;
    std::string opened;
  };
  const std::vector<Case> cases = {
      {"NOTES.TXT", FileUrl(root_ / "notes.txt")},
      {"tools", FileUrl(root_ / "tools")},
      {"data.bin", FileUrl(root_ / "data.bin")},  // an execute bit alone makes no program
      {"http://example.com/page?a=1", "http://example.com/page?a=1"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    launcher_.ShellExecuteFile("open", c.file, std::string("ignored parameters"), kShowNormal);
    // One at a time, so the log keeps their order.
    expected.insert(expected.end(), {c.opened, "--"});
    EXPECT_EQ(WaitForRuns(opened_, expected.size() / 2), expected) << c.file;
  }
}

TEST_F(ShellLauncherTest, StartsNothingForMissingNamesOrOtherOperations) {
  launcher_.ShellExecuteFile("open", "missing.exe", std::nullopt, kShowNormal);
  launcher_.ShellExecuteFile("open", "", std::nullopt, kShowNormal);
  launcher_.ShellExecuteFile("print", "notes.txt", std::nullopt, kShowNormal);
  launcher_.ShellExecuteFile("print", "tools/run.sh", std::nullopt, kShowNormal);
  // A last request that does open something: once it is logged, anything
  // the earlier ones started would have been logged too. A second marker
  // after it shows that nothing came between or after the first.
  const std::string marker = FileUrl(root_ / "notes.txt");
  launcher_.ShellExecuteFile("", "notes.txt", std::nullopt, kShowNormal);
  EXPECT_EQ(WaitForRuns(opened_, 1), (std::vector<std::string>{marker, "--"}));
  launcher_.ShellExecuteFile("open", "notes.txt", std::nullopt, kShowNormal);
  EXPECT_EQ(WaitForRuns(opened_, 2), (std::vector<std::string>{marker, "--", marker, "--"}));
  EXPECT_FALSE(fs::exists(root_ / "program.log"));
}

// What the player holds open without closing on exec: a socket pair and a
// shared-memory file, as a sound server's client library leaves them, and
// a copy of its input.
class HeldDescriptors {
 public:
  HeldDescriptors() {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0) descriptors_.assign(pair, pair + 2);
    descriptors_.push_back(::memfd_create("held", 0));
    descriptors_.push_back(::dup(STDIN_FILENO));
  }
  ~HeldDescriptors() {
    for (const int descriptor : descriptors_) ::close(descriptor);
  }
  std::size_t count() const { return std::count_if(descriptors_.begin(), descriptors_.end(), [](int d) { return d > 2; }); }

 private:
  std::vector<int> descriptors_;
};

// Whichever opener the desktop has, the document's opener sees descriptors
// 0 to 2 only (ls adds 3, its own listing of them).
TEST_F(ShellLauncherTest, TheDesktopOpenerGetsOnlyTheStandardDescriptors) {
  const HeldDescriptors held;
  ASSERT_EQ(held.count(), 4u);
  struct Case {
    const char* opener;
    std::vector<std::string> arguments;
  };
  for (const Case& c : {Case{"xdg-open", {FileUrl(root_ / "notes.txt")}},
                        Case{"gio", {"open", FileUrl(root_ / "notes.txt")}}}) {
    // The opener alone on PATH; the script names its tools in full.
    const fs::path bin = root_ / (std::string("only-") + c.opener);
    const fs::path log = root_ / (std::string(c.opener) + ".log");
    WriteFile(bin / c.opener,
              "#!/bin/sh\n"
              "{ printf '%s\\n' \"$@\"; echo --; /bin/ls /proc/self/fd; } > '" + log.string() + ".part'\n"
              "/bin/mv '" + log.string() + ".part' '" + log.string() + "'\n",
              true);
    ::setenv("PATH", bin.c_str(), 1);
    launcher_.ShellExecuteFile("open", "notes.txt", std::nullopt, kShowNormal);
    ::setenv("PATH", ((opener_->path() / "bin").string() + ":" + previousPath_).c_str(), 1);
    std::vector<std::string> expected = c.arguments;
    expected.insert(expected.end(), {"--", "0", "1", "2", "3"});
    ASSERT_TRUE(media_test::WaitUntil([&] { return fs::exists(log); })) << c.opener << " was not started";
    EXPECT_EQ(ReadLines(log), expected) << c.opener;
  }
}

}  // namespace
