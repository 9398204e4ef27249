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

// A folder name such as authors give: blanks and letters beyond ASCII.
inline constexpr char kHandOnFolderName[] = "Menü for handing on";

class HandOnTest : public EndToEndTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // How a program is run in the root besides the fixture's settings.
  struct RunOptions {
    std::string home = "/root";
    // Mount options the copy's folder is mounted with ("noexec").
    std::string mountOptions;
    // A shell command line run in the root first, in which "$1" is the
    // copy's folder and "$2" the folder to start in; the default enters it.
    std::string enter = "cd \"$2\"";
    // The root's folder to start in; empty: the copy's.
    std::string startIn;
    // More variables for the program ("NAME=value").
    std::vector<std::string> environment;
    // Where the program's output goes (as this machine sees it), when not empty.
    std::string outputFile;
  };
  // Runs `command` (a shell command line, in which "$1" is the copy's
  // folder) in the copy inside the root, or in the root's folder
  // `startIn`. The process is the program's own, as every step execs the
  // next.
  ChildProcess StartInRoot(const std::string& command, const RunOptions& options) const;
  // `environment`: more variables for the program ("NAME=value").
  ChildProcess StartInRoot(const std::string& command, const std::string& startIn = {},
                           const std::vector<std::string>& environment = {}) const;
  // The path inside the root of a file BesideProject names.
  std::string InRootBesideProject(const std::string& name) const;
  // The copy goes into a folder of this name instead (bytes as they are).
  void UseFolderName(const std::string& name);
  // How the receiver starts a program of the copy: as it is, or through
  // sh (and the menu through autorun.sh) where the execute bits are gone;
  // from another folder, by the starter's full path.
  std::string Starter(const std::string& program, bool fromElsewhere = false) const;
  // A file of the copy, as this machine sees it.
  std::filesystem::path InProject(const std::string& name) const;
  // A file beside the copy, in the test's own folder, which can be written
  // also where the copy cannot.
  std::filesystem::path BesideProject(const std::string& name) const;
  // The copy's folder as the root sees it.
  const std::string& CopyInRoot() const { return inRoot_; }
  // An absolute path of the root, as this machine sees it.
  std::filesystem::path InRoot(const std::string& path) const { return root_ / std::filesystem::path(path).relative_path(); }
  // Where the medium dropped every execute bit, the copy has none.
  void TakeExecuteBitsWhereAsked() const;

  static std::string Environment(const char* name);
  static std::string ReadFile(const std::filesystem::path& path);
  // Lines of `text` that name anything of the runtime or its search paths.
  static std::vector<std::string> BundleTraces(const std::string& text);

  bool noExecuteBits() const { return noExecuteBits_; }

 private:
  std::filesystem::path root_;
  std::string folderName_ = kHandOnFolderName;
  std::string inRoot_;               // the copy as the root sees it
  std::filesystem::path ownFolder_;  // the test's folder in the root, as this machine sees it
  bool noExecuteBits_ = false;
  bool readOnly_ = false;
};


