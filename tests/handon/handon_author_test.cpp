// The author's machine: a minimal Debian 12 root into which the built
// package is installed as an author installs it (apt, with what it depends
// on and recommends), the demo project made and amended there (a hotspot
// that runs a script of the author's), and handed on with the installed
// menurun-pack into a folder and a disc image. What it made is left in
// MENURUN_HANDON_COPIES for the tests that play it (handon_demo_test.cpp):
// stick/, menu.iso and disc/ (the image read back with xorriso).
//
// Set by CTest: MENURUN_HANDON_ROOT (the author's root, made by
// scripts/handon-roots), MENURUN_BINARY_DIR (the package and make_demo),
// MENURUN_HANDON_COPIES.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/project_settings.h"
#include "tests/e2e/support/child_process.h"

namespace fs = std::filesystem;

namespace {

constexpr Milliseconds kInstallLimit(900000);  // the first run fetches some 300 packages
constexpr Milliseconds kPackLimit(120000);
constexpr char kDemo[] = "/root/demo";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The newest package the build made.
fs::path BuiltPackage(const fs::path& build) {
  fs::path newest;
  for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("menurun_") || !name.ends_with(".deb")) continue;
    if (newest.empty() || fs::last_write_time(entry.path()) > fs::last_write_time(newest)) newest = entry.path();
  }
  return newest;
}

class HandOnAuthorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "a Debian root is entered with chroot, which needs root";
    root_ = Environment("MENURUN_HANDON_ROOT");
    build_ = Environment("MENURUN_BINARY_DIR");
    copies_ = Environment("MENURUN_HANDON_COPIES");
    ASSERT_TRUE(fs::is_directory(root_ / "usr" / "bin")) << root_ << " is no Debian root: run make test-handon";
    ASSERT_FALSE(copies_.empty());
  }

  // Runs a shell command line as root in the author's root (with its
  // network: apt may fetch what the package needs); its output, or nothing
  // when it failed.
  std::optional<std::string> InRoot(const std::string& command, Milliseconds limit) const {
    const std::string enter =
        "set -e; root=$1; shift\n"
        "mount --rbind /dev \"$root/dev\"\n"
        "mount -t proc proc \"$root/proc\"\n"
        "exec chroot \"$root\" /usr/bin/env -i \"$@\" 2>&1\n";
    return RunTool({"unshare", "--mount", "--", "sh", "-c", enter, "sh", root_.string(), "HOME=/root",
                    "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin", "LANG=C.UTF-8",
                    "DEBIAN_FRONTEND=noninteractive", "sh", "-c", command},
                   LaunchOptions{}, limit);
  }

  fs::path root_;
  fs::path build_;
  fs::path copies_;
};

TEST_F(HandOnAuthorTest, AnAuthorWithThePackageInstalledHandsTheDemoOnToAStickAndADiscImage) {
  const fs::path package = BuiltPackage(build_);
  ASSERT_FALSE(package.empty()) << "no package in " << build_ << ": run make package";
  fs::copy_file(package, root_ / "tmp/menurun.deb", fs::copy_options::overwrite_existing);
  // The package of an earlier run goes first, so that this build's is the one installed.
  const std::optional<std::string> installed = InRoot(
      "dpkg --purge menurun >/dev/null 2>&1 || true\n"
      "apt-get install -y -q /tmp/menurun.deb || { apt-get update -q && apt-get install -y -q /tmp/menurun.deb; }\n"
      "apt-get clean\n"
      "command -v menurun-pack && command -v xorriso",
      kInstallLimit);
  ASSERT_TRUE(installed) << "apt cannot install " << package;

  // The demo, made by the build's generator, and amended as an author
  // amends it: a script of theirs behind a hotspot of menu 1.
  const fs::path demo = root_ / fs::path(kDemo).relative_path();
  fs::remove_all(demo);
  const std::string generator = (build_ / "bin" / "make_demo").string();
  ASSERT_TRUE(RunTool({generator, demo.string()}, LaunchOptions{{}, {}, {"QT_QPA_PLATFORM=offscreen", "ASAN_OPTIONS=detect_leaks=0"}, {}},
                      kPackLimit))
      << "make_demo failed";
  ProjectSettings settings((demo / "menurun.ini").string());
  ASSERT_TRUE(settings.WriteSetting("Rectangles1", "4", "24,24,184,88"));
  ASSERT_TRUE(settings.WriteSetting("Executable1", "4", "report.sh"));
  ASSERT_TRUE(settings.WriteSetting("QuitAfterExecute1", "4", "FALSE"));
  {
    std::ofstream script(demo / "report.sh");
    script << "#!/bin/sh\n"
              "# What a program started from the menu sees: its environment and\n"
              "# the libraries its shell was loaded with.\n"
              "beside=\"$(dirname \"$0\")/..\"\n"
              "{ env; cat /proc/$$/maps; } > \"$beside/report.part\" && mv \"$beside/report.part\" \"$beside/report.txt\"\n";
  }
  fs::permissions(demo / "report.sh", fs::perms(0755));

  const std::optional<std::string> packed = InRoot(
      "cd /root && rm -rf stick demo.iso\n"
      "menurun-pack demo stick\n"
      "menurun-pack --iso demo.iso demo",
      kPackLimit);
  ASSERT_TRUE(packed) << "menurun-pack failed in the author's root";
  EXPECT_NE(packed->find("menurun-pack: \"stick\" holds the hand-on copy: "), std::string::npos) << *packed;
  EXPECT_NE(packed->find("menurun-pack: \"demo.iso\" holds the hand-on copy as an ISO image of "), std::string::npos)
      << *packed;
  EXPECT_NE(packed->find("volume MENURUN_DEMO"), std::string::npos) << *packed;
  EXPECT_EQ(packed->find("error:"), std::string::npos) << *packed;

  // Handed on: the stick as it is, the disc read back from the image.
  fs::remove_all(copies_);
  fs::create_directories(copies_);
  fs::copy(root_ / "root/stick", copies_ / "stick", fs::copy_options::recursive);
  fs::copy_file(root_ / "root/demo.iso", copies_ / "menu.iso");
  ASSERT_TRUE(RunTool({"xorriso", "-osirrox", "on", "-indev", (copies_ / "menu.iso").string(), "-extract", "/",
                       (copies_ / "disc").string()},
                      LaunchOptions{}, kPackLimit))
      << "xorriso cannot read the image back";
  EXPECT_TRUE((fs::status(copies_ / "disc/menurun").permissions() & fs::perms::owner_exec) != fs::perms::none);
  EXPECT_TRUE((fs::status(copies_ / "disc/report.sh").permissions() & fs::perms::owner_exec) != fs::perms::none);
  fs::remove_all(root_ / "root/stick");
  fs::remove(root_ / "root/demo.iso");
  fs::remove_all(demo);
}

}  // namespace
