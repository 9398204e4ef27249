#include "base/regular_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/win32/core/file_errors.h"
#include "platform/win32/core/file_identity.h"
#include "platform/win32/core/owned_handle.h"
#include "platform/win32/core/wide_path.h"

namespace {

HANDLE HandleOf(SystemHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// ReadFile takes a 32-bit length.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

}  // namespace

std::optional<RegularFile> RegularFile::Open(const std::string& path, Failure* failure) {
  const auto fail = [failure](Failure why) {
    if (failure != nullptr) *failure = why;
    return std::nullopt;
  };
  const std::wstring wide = WidePath(path);
  // Shared for deleting too, so that a writer may replace the file while
  // it is read, as on POSIX.
  OwnedHandle file(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    if (IsMissingFileError(error)) return fail(Failure::kMissing);
    // A folder opens only for its attributes: it is refused as a file one
    // may not read is, and told apart by them. A busy pipe of that name
    // would not wait either.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (folder || error == ERROR_PIPE_BUSY) return fail(Failure::kNotRegular);
    return fail(Failure::kUnreadable);
  }
  // Devices ("CON", "NUL", "COM1", also with an extension) and pipes open
  // like files.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) return fail(Failure::kNotRegular);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file.get(), &information)) return fail(Failure::kUnreadable);
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail(Failure::kNotRegular);
  return RegularFile(reinterpret_cast<SystemHandle>(file.Release()), IdentityOf(information));
}

void RegularFile::CloseSystemHandle(SystemHandle handle) { ::CloseHandle(HandleOf(handle)); }

std::optional<std::size_t> RegularFile::ReadUpTo(void* target, std::size_t length, std::uint64_t offset) const {
  // As on POSIX: a span past the range of a signed offset is no span of a file.
  if (offset > static_cast<std::uint64_t>(INT64_MAX) - length) return std::nullopt;
  char* const bytes = static_cast<char*>(target);
  std::size_t done = 0;
  while (done < length) {
    // The position goes with each read, so that reads never depend on
    // the handle's own position.
    const std::uint64_t position = offset + done;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min(length - done, kLargestRead));
    if (!::ReadFile(HandleOf(handle_), bytes + done, wanted, &got, &at)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      return std::nullopt;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}
