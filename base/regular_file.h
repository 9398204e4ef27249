#pragma once
// A file opened for reading only when it is a regular file (links followed).
// A FIFO, device, socket, pipe or folder of a project's name would block the
// open, never end, or cost without bound; it counts as not regular. One
// implementation per system (base/posix/, platform/win32/core/).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/file_identity.h"
#include "base/system_handle.h"

class RegularFile {
 public:
  enum class Failure {
    kMissing,     // no such file, or a folder on the way is not one
    kNotRegular,  // a FIFO, device, socket, pipe or folder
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
  std::uint64_t size() const { return static_cast<std::uint64_t>(identity_.size); }
  const FileIdentity& identity() const { return identity_; }

  // Exactly `length` bytes from `offset`; false on a read fault or when the
  // file ends first.
  [[nodiscard]] bool ReadAt(void* target, std::size_t length, std::uint64_t offset) const;
  // Up to `length` bytes from `offset`, fewer where the file ends; nothing
  // on a read fault.
  [[nodiscard]] std::optional<std::size_t> ReadUpTo(void* target, std::size_t length, std::uint64_t offset) const;

 private:
  RegularFile(SystemHandle handle, const FileIdentity& identity) : handle_(handle), identity_(identity) {}
  static void CloseSystemHandle(SystemHandle handle);

  SystemHandle handle_ = kNoSystemHandle;
  FileIdentity identity_;
};
