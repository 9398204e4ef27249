// The Windows half of common/atomic_file.h.
//
// The new file is put in the old one's place by renaming it over the old
// one (MoveFileExW with write-through), which the file system does in one
// step, so a reader finds the old file or the new one and never none.
// ReplaceFileW is not used: it may move the old file out of the way first
// (Wine does), and a reader in between would find no settings file at all.
// What it would carry over is carried over by hand: the old file's
// attributes and its creation time; its security is the folder's, as for
// every new file there. A file that a reader has open cannot be renamed
// over, so the rename is tried again for a moment: readers keep the file
// open only while they read it.
//
// The folder lock is a named mutex of the system's, named after the
// folder's volume serial number and file index, so that every name of the
// folder (another letter case, a short name, a drive letter or a share, a
// link) takes the same lock. It leaves nothing on the disk: no lock file
// to ship with a project, and it works on a folder where no file may be
// made. The system lets go of it when its holder ends, killed or not (the
// next writer then finds it abandoned and takes it, and removes the
// temporary file the dead one may have left). It is shared by the
// programs of one logon session (under Wine: of one prefix), not by
// another computer writing the same share.
#include "common/atomic_file.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/win32/core/file_errors.h"
#include "platform/win32/core/file_identity.h"
#include "platform/win32/core/final_path.h"
#include "platform/win32/core/owned_handle.h"
#include "platform/win32/core/wide_path.h"
#include "platform/win32/core/handle_writes.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The attributes a replacement takes over from the file it replaces; a
// read-only file is never replaced.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;
// How long a rename waits for readers that have the old file open.
constexpr std::chrono::milliseconds kReaderWait{2000};

// The system's description of an error, without its line end and full stop.
std::string SystemText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
  if (text != nullptr) ::LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                              message.back() == L'.')) {
    message.pop_back();
  }
  if (message.empty()) return "Windows error " + std::to_string(error);
  return Utf8FromWide(message);
}

// What an error of the system's means for a write of the settings file.
WriteFailure WriteFailureOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_WRITE_FAULT:
      return {WriteProblem::kDiskError, {}};
    case ERROR_ACCESS_DENIED:
      return {WriteProblem::kNoPermission, {}};
    case ERROR_WRITE_PROTECT:
      return {WriteProblem::kReadOnlyDisk, {}};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded:
      return {WriteProblem::kDiskFull, {}};
    default:
      if (IsMissingFileError(error)) return {WriteProblem::kNoFolder, {}};
      return {WriteProblem::kOther, SystemText(error)};
  }
}

Unexpected<WriteFailure> Failed(DWORD error) { return {WriteFailureOf(error)}; }

// The name of the lock of the folder `file` lies in.
std::optional<std::wstring> FolderLockName(const std::string& file) {
  const std::optional<FileIdentity> identity = IdentityOfFolder(FolderOfPath(WidePath(file)));
  if (!identity) return std::nullopt;
  wchar_t name[64];
  std::swprintf(name, sizeof name / sizeof name[0], L"Local\\menurun-folder-%llx-%llx",
                static_cast<unsigned long long>(identity->volume),
                static_cast<unsigned long long>(identity->fileNumber));
  return std::wstring(name);
}

// Writes, flushes and closes the temporary file, with the attributes and
// the creation time of the file it replaces: ERROR_SUCCESS, or the
// system's error with the file gone again.
DWORD WriteTemporary(const std::wstring& temporary, std::string_view bytes,
                     const std::optional<WIN32_FILE_ATTRIBUTE_DATA>& old) {
  const DWORD kept = old ? old->dwFileAttributes & kKeptAttributes : 0;
  // Exclusive creation never writes into a file that is not ours; no one
  // else opens it meanwhile.
  OwnedHandle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return ::GetLastError();
  DWORD error = ERROR_SUCCESS;
  if (!WriteAllBytes(file.get(), bytes) || !::FlushFileBuffers(file.get()) ||
      (old && !::SetFileTime(file.get(), &old->ftCreationTime, nullptr, nullptr))) {
    error = ::GetLastError();
  }
  if (!file.Close() && error == ERROR_SUCCESS) error = ::GetLastError();
  if (error == ERROR_SUCCESS) return error;
  ::DeleteFileW(temporary.c_str());
  return error;
}

// Renames the temporary file over the target, waiting a moment for
// readers that have the target open; ERROR_SUCCESS or the system's error.
DWORD RenameOver(const std::wstring& temporary, const std::wstring& target) {
  const auto deadline = std::chrono::steady_clock::now() + kReaderWait;
  for (int attempt = 0;; ++attempt) {
    if (::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return ERROR_SUCCESS;
    const DWORD error = ::GetLastError();
    const bool inUse = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
    if (!inUse || std::chrono::steady_clock::now() >= deadline) return error;
    // A reader is done within microseconds; the first tries only give way.
    ::Sleep(attempt < 8 ? 0 : 1);
  }
}

FileIdentity IdentityOfFile(const std::wstring& path) {
  const OwnedHandle file(
      ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) return FileIdentity{};
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file.get(), &information)) return FileIdentity{};
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileIdentity{};
  return IdentityOf(information);
}

}  // namespace

FileIdentity QueryFileIdentity(const std::string& path) { return IdentityOfFile(WidePath(path)); }

// An existing file is replaced where the system finds it, every link on
// the way followed (Wine shows a Unix link as no link at all, so it is not
// asked whether the name is one). A name with no file is made as it is;
// a Windows link that leads nowhere, or in a loop, is not written through.
std::optional<std::string> WriteTargetOf(const std::string& path) {
  const std::wstring wide = WidePath(path);
  const OwnedHandle file(
      ::CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return std::nullopt;
    return path;
  }
  const std::optional<std::wstring> target = FinalPathOf(file.get());
  return target ? Utf8FromWide(*target) : path;
}

FolderWriteLock::FolderWriteLock(const std::string& filePath) : filePath_(filePath) {
  std::optional<std::string> target = WriteTargetOf(filePath);
  const std::optional<std::wstring> name = target ? FolderLockName(*target) : std::nullopt;
  OwnedHandle lock(name ? ::CreateMutexW(nullptr, FALSE, name->c_str()) : nullptr);
  // A holder that ended without letting go leaves the lock abandoned: it
  // is this writer's then, as a dead writer's lock is on POSIX.
  const DWORD waited = lock.valid() ? ::WaitForSingleObject(lock.get(), INFINITE) : WAIT_FAILED;
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    failure_ = WriteFailureOf(::GetLastError());
    return;
  }
  target_ = std::move(*target);
  held_ = reinterpret_cast<SystemHandle>(lock.Release());
}

FolderWriteLock::~FolderWriteLock() {
  if (held_ == kNoSystemHandle) return;
  const auto lock = reinterpret_cast<HANDLE>(held_);
  ::ReleaseMutex(lock);
  ::CloseHandle(lock);
}

Expected<FileIdentity, WriteFailure> ReplaceFileAtomically(const FolderWriteLock& lock, const std::string& path,
                                                           std::string_view bytes) {
  if (!lock.locked() || path != lock.filePath()) return Failed(ERROR_NOT_LOCKED);
  const std::wstring target = WidePath(lock.target());
  std::optional<WIN32_FILE_ATTRIBUTE_DATA> old;
  if (WIN32_FILE_ATTRIBUTE_DATA data{}; ::GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data)) {
    // A folder or a device is no settings file, and a read-only file is
    // the author's way of keeping it as it is.
    if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) != 0)
      return Failed(ERROR_ACCESS_DENIED);
    old = data;
  } else if (const DWORD error = ::GetLastError(); !IsMissingFileError(error)) {
    // Only a missing file is made anew: one that cannot be looked at might
    // be read-only.
    return Failed(error);
  }

  // Temporary files left by writers that were killed: under the lock
  // nobody else is writing one.
  RemoveLeftoverTemporaries(lock.target());
  const std::wstring temporary = WidePath(TemporaryNameFor(lock.target()));
  if (const DWORD error = WriteTemporary(temporary, bytes, old); error != ERROR_SUCCESS) return Failed(error);
  if (const DWORD error = RenameOver(temporary, target); error != ERROR_SUCCESS) {
    ::DeleteFileW(temporary.c_str());
    return Failed(error);
  }
  // Under the lock no writer of ours changes it meanwhile.
  return IdentityOfFile(target);
}

std::optional<WriteFailure> RemoveFile(const std::string& path) {
  const std::wstring wide = WidePath(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    return WriteFailureOf(error);
  }
  // A read-only file is not deleted; a link is, whatever it points at.
  if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_REPARSE_POINT)) == FILE_ATTRIBUTE_READONLY)
    return WriteFailureOf(ERROR_ACCESS_DENIED);
  if (::DeleteFileW(wide.c_str())) return std::nullopt;
  const DWORD error = ::GetLastError();
  if (error == ERROR_FILE_NOT_FOUND) return std::nullopt;
  return WriteFailureOf(error);
}
