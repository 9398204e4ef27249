#include "platform/win32/core/file_identity.h"

#include <cstdint>

namespace {

// FILETIME counts 100-nanosecond ticks.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kNanosecondsPerTick = 100;

std::uint64_t Joined(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

}  // namespace

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& information) {
  FileIdentity identity;
  identity.exists = true;
  identity.volume = information.dwVolumeSerialNumber;
  identity.fileNumber = Joined(information.nFileIndexHigh, information.nFileIndexLow);
  identity.size = static_cast<std::int64_t>(Joined(information.nFileSizeHigh, information.nFileSizeLow));
  const auto ticks = static_cast<std::int64_t>(
      Joined(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime));
  identity.modifiedSeconds = ticks / kTicksPerSecond;
  identity.modifiedNanoseconds = ticks % kTicksPerSecond * kNanosecondsPerTick;
  return identity;
}

std::optional<FileIdentity> IdentityOfHandle(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file, &information)) return std::nullopt;
  return IdentityOf(information);
}
