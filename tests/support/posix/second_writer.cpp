#include "tests/support/posix/second_writer.h"

#include <sys/stat.h>

#include <fstream>
#include <future>

#include "common/atomic_file.h"
#include "tests/support/wait.h"

namespace {

constexpr Milliseconds kWaiterLimit{5000};

}  // namespace

bool SomeoneWaitsToLock(const std::filesystem::path& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return false;
  // A blocked request reads "1: -> FLOCK  ADVISORY  WRITE pid maj:min:inode 0 EOF".
  const std::string inode = ":" + std::to_string(status.st_ino) + " ";
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find("FLOCK") != std::string::npos &&
        line.find(inode) != std::string::npos)
      return true;
  }
  return false;
}

SecondWriter::SecondWriter(const std::filesystem::path& settingsFile, std::string text) {
  std::promise<void> locked;
  std::future<void> lockTaken = locked.get_future();
  thread_ = std::thread([this, &locked, path = settingsFile.string(), text = std::move(text)] {
    const FolderWriteLock lock(path);
    locked.set_value();
    if (!lock.locked()) return;
    const std::filesystem::path folder = std::filesystem::path(lock.target()).parent_path();
    outcome_.sawWaiter =
        WaitWithPauses([&] { return SomeoneWaitsToLock(folder); }, kWaiterLimit, Milliseconds(1), SleepFor);
    outcome_.stored = ReplaceFileAtomically(lock, path, text).has_value();
  });
  lockTaken.wait();
}

SecondWriter::~SecondWriter() {
  if (thread_.joinable()) thread_.join();
}

SecondWriter::Outcome SecondWriter::Finish() {
  if (thread_.joinable()) thread_.join();
  return outcome_;
}
