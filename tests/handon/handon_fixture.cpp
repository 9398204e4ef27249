#include "tests/handon/handon_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string HandOnTest::Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HandOnTest::ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> HandOnTest::BundleTraces(const std::string& text) {
  std::vector<std::string> traces;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    for (const char* trace : {"menurun-runtime", "GST_", "FONTCONFIG", "QT_", "LD_LIBRARY", "MENURUN_", "GIO_"}) {
      if (line.find(trace) != std::string::npos) traces.push_back(line);
    }
  }
  return traces;
}

void HandOnTest::SetUp() {
  if (::geteuid() != 0) GTEST_SKIP() << "a Debian root is entered with chroot, which needs root";
  root_ = Environment("MENURUN_HANDON_ROOT");
  ASSERT_TRUE(fs::is_directory(root_ / "usr" / "bin")) << root_ << " is no Debian root: run make test-handon";
  noExecuteBits_ = Environment("MENURUN_HANDON_NO_EXECUTE_BITS") == "1";
  readOnly_ = Environment("MENURUN_HANDON_READ_ONLY") == "1";
  EndToEndTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string testFolder = "handon-" + std::to_string(::getpid());
  inRoot_ = "/" + testFolder + "/" + folderName_;
  ownFolder_ = root_ / testFolder;
  fs::remove_all(ownFolder_);
  fs::create_directories(ownFolder_);
}

void HandOnTest::TearDown() {
  if (!ownFolder_.empty()) fs::remove_all(ownFolder_);
}

void HandOnTest::UseFolderName(const std::string& name) {
  folderName_ = name;
  inRoot_ = inRoot_.substr(0, inRoot_.rfind('/') + 1) + name;
}

fs::path HandOnTest::InProject(const std::string& name) const { return ownFolder_ / folderName_ / name; }

fs::path HandOnTest::BesideProject(const std::string& name) const { return ownFolder_ / name; }

void HandOnTest::TakeExecuteBitsWhereAsked() const {
  if (!noExecuteBits_) return;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(InProject(""))) {
    if (!entry.is_regular_file()) continue;
    fs::permissions(entry.path(), fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::remove);
  }
}

ChildProcess HandOnTest::StartInRoot(const std::string& command, const RunOptions& options) const {
  std::string mountOptions = readOnly_ ? "ro" : "";
  if (!options.mountOptions.empty()) mountOptions += (mountOptions.empty() ? "" : ",") + options.mountOptions;
  const std::string enter =
      "set -e; root=$1; copy=$2; options=$3; shift 3\n"
      "if [ -n \"$options\" ]; then\n"
      "  mount --bind \"$root$copy\" \"$root$copy\"\n"
      "  mount -o \"remount,bind,$options\" \"$root$copy\"\n"
      "fi\n"
      "mount --rbind /dev \"$root/dev\"\n"
      "mount -t proc proc \"$root/proc\"\n"
      "mkdir -p \"$root/tmp/.X11-unix\"\n"
      "mount --bind /tmp/.X11-unix \"$root/tmp/.X11-unix\"\n"
      "exec chroot \"$root\" /usr/bin/env -i \"$@\"\n";
  std::vector<std::string> arguments = {"unshare", "--mount", "--net", "--", "sh", "-c", enter, "sh", root_.string(),
                                        inRoot_, mountOptions, "DISPLAY=" + server->display(), "HOME=" + options.home,
                                        "PATH=/usr/local/bin:/usr/bin:/bin", "LANG=C.UTF-8"};
  arguments.insert(arguments.end(), options.environment.begin(), options.environment.end());
  for (const std::string& part : {std::string("sh"), std::string("-c"), options.enter + " && exec " + command,
                                  std::string("sh"), inRoot_, options.startIn.empty() ? inRoot_ : options.startIn})
    arguments.push_back(part);
  LaunchOptions launch = OnDisplay(server->display());
  launch.outputFile = options.outputFile;
  return ChildProcess(arguments, launch);
}

ChildProcess HandOnTest::StartInRoot(const std::string& command, const std::string& startIn,
                                     const std::vector<std::string>& environment) const {
  RunOptions options;
  options.startIn = startIn;
  options.environment = environment;
  return StartInRoot(command, options);
}

std::string HandOnTest::InRootBesideProject(const std::string& name) const {
  return inRoot_.substr(0, inRoot_.rfind('/') + 1) + name;
}

std::string HandOnTest::Starter(const std::string& program, bool fromElsewhere) const {
  const std::string folder = fromElsewhere ? "\"$1\"/" : "./";
  if (program == "menurun" && noExecuteBits_) return "sh " + folder + "autorun.sh";
  return noExecuteBits_ ? "sh " + folder + program : folder + program;
}
