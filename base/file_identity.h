#pragma once
#include <cstdint>

// What tells one state of a file from another without reading it: a
// replacement brings a new file number, an edit in place a new size or time.
// The fields are filled from what the system tells of an open file (the
// device and inode on POSIX, the volume serial number and file index on
// Windows); two identities are only ever compared with each other.
struct FileIdentity {
  bool exists = false;
  std::uint64_t volume = 0;
  std::uint64_t fileNumber = 0;
  std::int64_t size = 0;
  // The last write: whole seconds and the nanoseconds within the second.
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
