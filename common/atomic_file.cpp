#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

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

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Writes, flushes and closes the temporary file; nothing on any failure.
std::optional<FileIdentity> WriteTemporary(const std::string& temporary, std::string_view bytes,
                                           std::optional<mode_t> keptMode) {
  // Exclusive creation never writes through a link or into a file that is
  // not ours; a new settings file gets the usual bits less the umask.
  Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         keptMode ? S_IRUSR | S_IWUSR : 0666));
  if (!file.valid()) return std::nullopt;
  struct stat status {};
  const bool written = (!keptMode || ::fchmod(file.get(), *keptMode) == 0) && WriteAllBytes(file.get(), bytes) &&
                       ::fsync(file.get()) == 0 && ::fstat(file.get(), &status) == 0;
  if (!file.Close() || !written) {
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return std::nullopt;
  }
  return IdentityOf(status);
}

}  // namespace

FileIdentity QueryFileIdentity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return FileIdentity{};
  return IdentityOf(status);
}

std::optional<FileContents> ReadWholeFile(const std::string& path, std::uint64_t limit) {
  RegularFile::Failure failure{};
  const std::optional<RegularFile> file = RegularFile::Open(path, &failure);
  if (!file) {
    if (failure == RegularFile::Failure::kUnreadable) return std::nullopt;
    return FileContents{};
  }
  if (file->size() > limit) return std::nullopt;
  try {
    FileContents contents;
    contents.identity = file->identity();
    std::string& bytes = contents.bytes;
    // One byte more than the file's length shows where it ends; a file that
    // grew since (or tells no length, as some virtual files) gets more room,
    // but never more than one byte past the limit.
    bytes.resize(static_cast<std::size_t>(file->size()) + 1);
    std::size_t have = 0;
    for (;;) {
      const std::size_t wanted = bytes.size() - have;
      const std::optional<std::size_t> got = file->ReadUpTo(bytes.data() + have, wanted, have);
      if (!got) return std::nullopt;
      have += *got;
      if (*got < wanted) break;
      if (have > limit) return std::nullopt;
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(2 * std::uint64_t{have} + 65536, limit + 1)));
    }
    bytes.resize(have);
    return contents;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

bool WriteAllBytes(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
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
  if (!target) return;
  Descriptor folder(::open(FolderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return;
  int result;
  do {
    result = ::flock(folder.get(), LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return;
  target_ = std::move(*target);
  folder_ = folder.Release();
}

FolderWriteLock::~FolderWriteLock() {
  if (folder_ >= 0) ::close(folder_);  // closing drops the lock
}

std::string TemporaryNameFor(const std::string& path) { return path + ".tmp"; }

std::optional<FileIdentity> ReplaceFileAtomically(const FolderWriteLock& lock, const std::string& path,
                                                  std::string_view bytes) {
  if (!lock.locked() || path != lock.filePath()) {
    errno = ENOLCK;
    return std::nullopt;
  }
  const std::string& target = lock.target();
  std::optional<mode_t> keptMode;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    // What the read took for a missing file (a FIFO, a device) must not be
    // replaced either; a folder would refuse the rename anyway.
    if (!S_ISREG(old.st_mode)) {
      errno = EPERM;
      return std::nullopt;
    }
    // The owner's write bit stands for the read-only attribute of the
    // file's Windows origin; root, whom access() lets write anything, is
    // refused as well.
    if ((old.st_mode & S_IWUSR) == 0) {
      errno = EACCES;
      return std::nullopt;
    }
    keptMode = old.st_mode & 07777;
  }

  // A temporary file left by a writer that was killed: under the lock
  // nobody else is writing it. Anything but a file (a folder) stays, and
  // the creation below fails.
  const std::string temporary = TemporaryNameFor(target);
  ::unlink(temporary.c_str());
  const std::optional<FileIdentity> identity = WriteTemporary(temporary, bytes, keptMode);
  if (!identity) return std::nullopt;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return std::nullopt;
  }
  // The new name must reach the disk too; if this flush fails the new
  // file is in place all the same, so the write counts.
  ::fsync(lock.folderDescriptor());
  return identity;
}

bool RemoveFile(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT;
  // As on Windows, a read-only file is not deleted; a link is, whatever it
  // points at.
  if (S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0) {
    errno = EACCES;
    return false;
  }
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}
