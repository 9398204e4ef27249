#include "common/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/posix/descriptor_writes.h"

SystemHandle CreateLogFile(const std::string& path) {
  // No O_TRUNC before the check: truncation through a link or of a device is
  // what must not happen. O_NONBLOCK keeps a FIFO of that name from waiting
  // for a reader.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (descriptor < 0) return kNoSystemHandle;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || ::ftruncate(descriptor, 0) != 0) {
    ::close(descriptor);
    return kNoSystemHandle;
  }
  return descriptor;
}

void AppendToLogFile(SystemHandle file, std::string_view bytes) {
  (void)WriteAllBytes(static_cast<int>(file), bytes);
}

void CloseLogFile(SystemHandle file) { ::close(static_cast<int>(file)); }
