#pragma once
// A handed-on copy on another machine: a minimal Debian root that has none
// of our libraries, entered with chroot, in mount and network namespaces of
// its own, with only the X socket (and /proc and /dev) shared, and watched
// from outside on a private X server. Each test puts its copy into a
// folder of its own inside the root (InProject), which goes at its end.
//
// Set by CTest: MENURUN_HANDON_ROOT (the root, made by scripts/handon-roots);
// for a copy whose files all lost their execute bits,
// MENURUN_HANDON_NO_EXECUTE_BITS=1; for a copy on a medium that cannot be
// written (a disc), MENURUN_HANDON_READ_ONLY=1.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/support/e2e_test.h"

class HandOnTest : public EndToEndTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `command` (a shell command line, in which "$1" is the copy's
  // folder) in the copy inside the root, or in the root's folder
  // `startIn`. The process is the program's own, as every step execs the
  // next.
  // `environment`: more variables for the program ("NAME=value").
  ChildProcess StartInRoot(const std::string& command, const std::string& startIn = {},
                           const std::vector<std::string>& environment = {}) const;
  // The path inside the root of a file BesideProject names.
  std::string InRootBesideProject(const std::string& name) const;
  // How the receiver starts a program of the copy: as it is, or through
  // sh (and the menu through autorun.sh) where the execute bits are gone;
  // from another folder, by the starter's full path.
  std::string Starter(const std::string& program, bool fromElsewhere = false) const;
  // A file of the copy, as this machine sees it.
  std::filesystem::path InProject(const std::string& name) const;
  // A file beside the copy, in the test's own folder, which can be written
  // also where the copy cannot.
  std::filesystem::path BesideProject(const std::string& name) const;
  // Where the medium dropped every execute bit, the copy has none.
  void TakeExecuteBitsWhereAsked() const;

  static std::string Environment(const char* name);
  static std::string ReadFile(const std::filesystem::path& path);
  // Lines of `text` that name anything of the runtime or its search paths.
  static std::vector<std::string> BundleTraces(const std::string& text);

  bool noExecuteBits() const { return noExecuteBits_; }

 private:
  std::filesystem::path root_;
  std::string inRoot_;               // the copy as the root sees it
  std::filesystem::path ownFolder_;  // the test's folder in the root, as this machine sees it
  bool noExecuteBits_ = false;
  bool readOnly_ = false;
};

// A folder name such as authors give: blanks and letters beyond ASCII.
inline constexpr char kHandOnFolderName[] = "Menü for handing on";
