#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/posix/file_identity.h"
#include "common/posix/descriptor_writes.h"

namespace {

// Closes its descriptor when it goes out of scope, unless released.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }
  int Release() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
  }
  // Closes now, so that a late write error (reported by close on some
  // file systems) is seen before the file is trusted.
  bool Close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0;
  }

 private:
  int descriptor_;
};

// What an error number means for a write of the settings file.
WriteFailure WriteFailureOf(int error) {
  switch (error) {
    case 0:
    case EIO:
      return {WriteProblem::kDiskError, {}};
    case EACCES:
    case EPERM:
      return {WriteProblem::kNoPermission, {}};
    case EROFS:
      return {WriteProblem::kReadOnlyDisk, {}};
    case ENOSPC:
    case EDQUOT:
      return {WriteProblem::kDiskFull, {}};
    case ENOENT:
    case ENOTDIR:
      return {WriteProblem::kNoFolder, {}};
    case EINVAL:
      return {WriteProblem::kInvalidText, {}};
    default:
      return {WriteProblem::kOther, std::strerror(error)};
  }
}

Unexpected<WriteFailure> Failed(int error) { return {WriteFailureOf(error)}; }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Writes, flushes and closes the temporary file; the error number on any
// failure.
Expected<FileIdentity, int> WriteTemporary(const std::string& temporary, std::string_view bytes,
                                           std::optional<mode_t> keptMode) {
  // Exclusive creation never writes through a link or into a file that is
  // not ours; a new settings file gets the usual bits less the umask.
  Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         keptMode ? S_IRUSR | S_IWUSR : 0666));
  if (!file.valid()) return Unexpected<int>{errno};
  struct stat status {};
  const bool written = (!keptMode || ::fchmod(file.get(), *keptMode) == 0) && WriteAllBytes(file.get(), bytes) &&
                       ::fsync(file.get()) == 0 && ::fstat(file.get(), &status) == 0;
  if (!file.Close() || !written) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Unexpected<int>{error};
  }
  return IdentityOf(status);
}

}  // namespace

FileIdentity QueryFileIdentity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return FileIdentity{};
  return IdentityOf(status);
}

std::optional<std::string> WriteTargetOf(const std::string& path) {
  std::string current = path;
  // As many links as the system follows in one name.
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    // A link that changed its length meanwhile is read again next round.
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) == target.size()) continue;
    target.resize(static_cast<std::size_t>(length));
    if (target.empty()) return std::nullopt;
    const std::size_t slash = current.rfind('/');
    current = target.front() == '/' || slash == std::string::npos ? target : current.substr(0, slash + 1) + target;
  }
  errno = ELOOP;
  return std::nullopt;
}

FolderWriteLock::FolderWriteLock(const std::string& filePath) : filePath_(filePath) {
  std::optional<std::string> target = WriteTargetOf(filePath);
  Descriptor folder(target ? ::open(FolderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
  int result = -1;
  if (folder.valid()) {
    do {
      result = ::flock(folder.get(), LOCK_EX);
    } while (result != 0 && errno == EINTR);
  }
  if (result != 0) {
    failure_ = WriteFailureOf(errno);
    return;
  }
  target_ = std::move(*target);
  held_ = folder.Release();
}

FolderWriteLock::~FolderWriteLock() {
  if (held_ != kNoSystemHandle) ::close(static_cast<int>(held_));  // closing drops the lock
}

Expected<FileIdentity, WriteFailure> ReplaceFileAtomically(const FolderWriteLock& lock, const std::string& path,
                                                           std::string_view bytes) {
  if (!lock.locked() || path != lock.filePath()) return Failed(ENOLCK);
  const std::string& target = lock.target();
  std::optional<mode_t> keptMode;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    // What the read took for a missing file (a FIFO, a device) must not be
    // replaced either; a folder would refuse the rename anyway.
    if (!S_ISREG(old.st_mode)) return Failed(EPERM);
    // The owner's write bit stands for the read-only attribute of the
    // file's Windows origin; root, whom access() lets write anything, is
    // refused as well.
    if ((old.st_mode & S_IWUSR) == 0) return Failed(EACCES);
    keptMode = old.st_mode & 07777;
  }

  // Temporary files left by writers that were killed: under the lock
  // nobody else is writing one.
  RemoveLeftoverTemporaries(target);
  // A name of ours taken already (by chance, or by anything an author made)
  // is passed by for another.
  std::string temporary;
  Expected<FileIdentity, int> identity = Unexpected<int>{EEXIST};
  for (int attempt = 0; attempt < 8 && !identity && identity.error() == EEXIST; ++attempt) {
    temporary = TemporaryNameFor(target);
    identity = WriteTemporary(temporary, bytes, keptMode);
  }
  if (!identity) return Failed(identity.error());
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failed(error);
  }
  // The new name must reach the disk too; if this flush fails the new
  // file is in place all the same, so the write counts.
  ::fsync(static_cast<int>(lock.held_));
  return *identity;
}

std::optional<WriteFailure> RemoveFile(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return WriteFailureOf(errno);
  }
  // As on Windows, a read-only file is not deleted; a link is, whatever it
  // points at.
  if (S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0) return WriteFailureOf(EACCES);
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return std::nullopt;
  return WriteFailureOf(errno);
}
