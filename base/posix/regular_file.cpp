#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "base/posix/file_identity.h"

std::optional<RegularFile> RegularFile::Open(const std::string& path, Failure* failure) {
  const auto fail = [failure](Failure why) {
    if (failure != nullptr) *failure = why;
    return std::nullopt;
  };
  // O_NOCTTY: a terminal device of the project's name must not become ours.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return fail(Failure::kMissing);
    // Opening a folder for reading succeeds on Linux; other systems refuse.
    if (errno == EISDIR || errno == ENXIO) return fail(Failure::kNotRegular);
    return fail(Failure::kUnreadable);
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    ::close(descriptor);
    return fail(Failure::kUnreadable);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return fail(Failure::kNotRegular);
  }
  return RegularFile(descriptor, IdentityOf(status));
}

void RegularFile::CloseSystemHandle(SystemHandle handle) { ::close(static_cast<int>(handle)); }

std::optional<std::size_t> RegularFile::ReadUpTo(void* target, std::size_t length, std::uint64_t offset) const {
  // pread takes a signed offset; a span past its range is no span of a file.
  if (offset > static_cast<std::uint64_t>(INT64_MAX) - length) return std::nullopt;
  char* const bytes = static_cast<char*>(target);
  std::size_t done = 0;
  while (done < length) {
    const ssize_t got =
        ::pread(static_cast<int>(handle_), bytes + done, length - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}
