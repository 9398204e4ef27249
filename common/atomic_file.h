#pragma once
// Whole-file reads and crash-safe replacement of small files that are read
// far more often than written. The reads are the same on every system
// (common/atomic_file.cpp); the rest has one half per system (posix/, and
// platform/win32/core/), which reports its failures as WriteFailure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_identity.h"
#include "base/system_handle.h"
#include "common/expected.h"
#include "common/write_failure.h"

// A file that cannot be looked at, or is no regular file, counts as missing.
FileIdentity QueryFileIdentity(const std::string& path);

struct FileContents {
  std::string bytes;
  FileIdentity identity;  // taken before the bytes were read
};

// The whole file; a missing file, and anything but a regular file, gives no
// bytes. Nothing when the file is there but cannot be read, is longer than
// `limit` bytes, or does not fit in memory.
[[nodiscard]] std::optional<FileContents> ReadWholeFile(const std::string& path, std::uint64_t limit);

// The file a write of `path` changes: `path` itself, or where its chain of
// symbolic links ends (a name that need not exist yet). Nothing for a loop
// or a link that cannot be read.
[[nodiscard]] std::optional<std::string> WriteTargetOf(const std::string& path);

class FolderWriteLock;

// Replaces the file (or creates it) so that a crash or power cut at any
// moment leaves either the old or the new file: the bytes go to the
// temporary name, are flushed, put in the old file's place, and the change
// of the folder is flushed. The old file's permission bits (attributes on
// Windows) are kept. A symbolic link is written through: the file it leads
// to is replaced in its own folder and the link stays. A read-only file
// (without its owner's write bit, also for root) and anything but a regular
// file are not replaced. On failure the old file stays as it was and no
// temporary file of ours is left. The lock must be the one taken for
// `path`. Gives the new file's identity.
[[nodiscard]] Expected<FileIdentity, WriteFailure> ReplaceFileAtomically(const FolderWriteLock& lock,
                                                                        const std::string& path,
                                                                        std::string_view bytes);

// An exclusive lock on the folder of a file, held for the lock's lifetime.
// Writers in several processes take turns with it, so that each reads,
// changes and replaces the file without losing another's change, and no two
// of them share the temporary file. For a symbolic link it is the folder of
// the file the link leads to, where that file is replaced. On POSIX an
// advisory lock of the folder itself; on Windows a named lock of the
// system's that the folder's volume and file number name, which leaves
// nothing on the disk (platform/win32/core/atomic_file.cpp).
class FolderWriteLock {
 public:
  explicit FolderWriteLock(const std::string& filePath);
  ~FolderWriteLock();
  FolderWriteLock(const FolderWriteLock&) = delete;
  FolderWriteLock& operator=(const FolderWriteLock&) = delete;

  bool locked() const { return held_ != kNoSystemHandle; }
  // Why the lock could not be taken; only when it was not.
  const WriteFailure& failure() const { return failure_; }
  // The name the lock was taken for, and the file a write of it changes.
  const std::string& filePath() const { return filePath_; }
  const std::string& target() const { return target_; }

 private:
  friend Expected<FileIdentity, WriteFailure> ReplaceFileAtomically(const FolderWriteLock& lock,
                                                                    const std::string& path,
                                                                    std::string_view bytes);

  SystemHandle held_ = kNoSystemHandle;  // the locked folder, or the named lock
  WriteFailure failure_;
  std::string filePath_;
  std::string target_;
};

// A name a replacement of `path` is written under first, in its folder,
// drawn afresh for each write: "NAME.XXXXXXXXYYYYYYYY.tmp", where X is
// drawn and Y a check of X and NAME, so that no author's file has it by
// chance and a leftover is known for ours by its name alone.
std::string TemporaryNameFor(const std::string& path);
// Whether `entry` (a name in a folder) is such a name for a file named `fileName`.
[[nodiscard]] bool IsTemporaryNameFor(const std::string& entry, const std::string& fileName);
// Removes the temporary files a killed writer of `path` left in its
// folder: regular files whose names prove to be ours, nothing else (no
// link, no folder, no author's "menurun.ini.tmp"). Call under the lock.
void RemoveLeftoverTemporaries(const std::string& path);

// Nothing when the file is gone, also when it was never there; otherwise
// why it stays. A read-only file stays; a link is removed, not what it
// leads to.
[[nodiscard]] std::optional<WriteFailure> RemoveFile(const std::string& path);
