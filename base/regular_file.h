#pragma once
// A file opened for reading only when it is a regular file (links followed):
// POSIX descriptors, as everything of base/ that touches the system. A FIFO, device, socket or folder of a project's name would
// block the open, never end, or cost without bound; it counts as missing.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What tells one state of a file from another without reading it: a
// replacement brings a new inode, an edit in place a new size or time.
struct FileIdentity {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity IdentityOf(const struct stat& status);

class RegularFile {
 public:
  enum class Failure {
    kMissing,     // no such file, or a folder on the way is not one
    kNotRegular,  // a FIFO, device, socket or folder
    kUnreadable,  // there, but it cannot be opened or looked at
  };

  // Never blocks: the open does not wait for a FIFO's writer, and what is
  // not a regular file is closed again before anything is read from it.
  [[nodiscard]] static std::optional<RegularFile> Open(const std::string& path, Failure* failure = nullptr);

  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // The length and state when it was opened.
  std::uint64_t size() const { return static_cast<std::uint64_t>(status_.st_size); }
  const struct stat& status() const { return status_; }
  FileIdentity identity() const { return IdentityOf(status_); }

  // Exactly `length` bytes from `offset`; false on a read fault or when the
  // file ends first.
  [[nodiscard]] bool ReadAt(void* target, std::size_t length, std::uint64_t offset) const;
  // Up to `length` bytes from `offset`, fewer where the file ends; nothing
  // on a read fault.
  [[nodiscard]] std::optional<std::size_t> ReadUpTo(void* target, std::size_t length, std::uint64_t offset) const;

 private:
  RegularFile(int descriptor, const struct stat& status) : descriptor_(descriptor), status_(status) {}

  int descriptor_ = -1;
  struct stat status_ {};
};
