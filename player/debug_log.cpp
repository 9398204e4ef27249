#include "player/debug_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_names.h"
#include "common/atomic_file.h"

DebugLog::~DebugLog() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool DebugLog::Open(const std::string& name) {
  // No O_TRUNC before the check: truncation through a link or of a device is
  // what must not happen. O_NONBLOCK keeps a FIFO of that name from waiting
  // for a reader.
  const int descriptor =
      ::open(ResolveFileName(name).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (descriptor < 0) return false;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || ::ftruncate(descriptor, 0) != 0) {
    ::close(descriptor);
    return false;
  }
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = descriptor;
  return true;
}

void DebugLog::WriteLine(const std::string& line) {
  if (descriptor_ < 0) return;
  const bool hasLineEnd = !line.empty() && line.back() == '\n';
  std::string text(line, 0, line.size() - (hasLineEnd ? 1 : 0));
  text += "\r\n";
  // A failed log line changes nothing the player does.
  (void)WriteAllBytes(descriptor_, text);
}
