#pragma once
#include <string>

// Why the settings file could not be changed, in terms that mean the same on
// every system: each system half of common/atomic_file.h turns its own error
// codes into these, and the editor tells the author in plain words.
enum class WriteProblem {
  kUnreadableFile,  // a file is there that could not be read: replacing it would lose what it holds
  kNoPermission,    // the file or its folder may not be changed; a read-only file among them
  kReadOnlyDisk,    // the disk or the folder is read-only
  kDiskFull,
  kNoFolder,        // the file's folder does not exist
  kInvalidText,     // the text cannot be stored there (a line break in a name)
  kDiskError,       // the disk reported an error, or the system gave no reason
  kOther,           // anything else, told in the system's own words
};

struct WriteFailure {
  WriteProblem problem = WriteProblem::kDiskError;
  // For kOther: the system's description of its error, without a full stop.
  std::string systemText;
};
