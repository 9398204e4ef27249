#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

FileIdentity IdentityOf(const struct stat& status) {
  FileIdentity identity;
  identity.exists = true;
  identity.device = static_cast<std::uint64_t>(status.st_dev);
  identity.inode = static_cast<std::uint64_t>(status.st_ino);
  identity.size = static_cast<std::int64_t>(status.st_size);
  identity.modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
  identity.modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
  return identity;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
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
  const bool written = (!keptMode || ::fchmod(file.get(), *keptMode) == 0) && WriteAll(file.get(), bytes) &&
                       ::fsync(file.get()) == 0 && ::fstat(file.get(), &status) == 0;
  if (!file.Close() || !written) {
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  return IdentityOf(status);
}

}  // namespace

FileIdentity QueryFileIdentity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return FileIdentity{};
  return IdentityOf(status);
}

std::optional<FileContents> ReadWholeFile(const std::string& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return FileContents{};
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return std::nullopt;
  FileContents contents;
  contents.identity = IdentityOf(status);
  contents.bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    contents.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return contents;
}

FolderWriteLock::FolderWriteLock(const std::string& filePath) {
  Descriptor folder(::open(FolderOf(filePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return;
  int result;
  do {
    result = ::flock(folder.get(), LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return;
  folder_ = folder.Release();
}

FolderWriteLock::~FolderWriteLock() {
  if (folder_ >= 0) ::close(folder_);  // closing drops the lock
}

std::string TemporaryNameFor(const std::string& path) { return path + ".tmp"; }

std::optional<FileIdentity> ReplaceFileAtomically(const FolderWriteLock& lock, const std::string& path,
                                                  std::string_view bytes) {
  if (!lock.locked()) return std::nullopt;
  std::optional<mode_t> keptMode;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) keptMode = old.st_mode & 07777;

  // A temporary file left by a writer that was killed: under the lock
  // nobody else is writing it. Anything but a file (a folder) stays, and
  // the creation below fails.
  const std::string temporary = TemporaryNameFor(path);
  ::unlink(temporary.c_str());
  const std::optional<FileIdentity> identity = WriteTemporary(temporary, bytes, keptMode);
  if (!identity) return std::nullopt;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  // The new name must reach the disk too; if this flush fails the new
  // file is in place all the same, so the write counts.
  ::fsync(lock.folderDescriptor());
  return identity;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }
