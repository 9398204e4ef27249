#pragma once
#include <windows.h>

// Whether the system's error means that no file of that name is there: the
// file or a folder on the way is missing, or the name cannot be one (a
// drive that is not there, a disc not in its drive, a name with
// characters Windows keeps for itself).
[[nodiscard]] inline bool IsMissingFileError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return true;
    default:
      return false;
  }
}
