#include "platform/win32/win32_clip_reader.h"

#include <mmsystem.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <mutex>
#include <optional>

namespace {

const FOURCC kReaderCode = mmioFOURCC('M', 'R', 'U', 'N');
constexpr wchar_t kNamePrefix[] = L"clip";
constexpr wchar_t kNameSuffix[] = L".MRUN+clip.avi";

struct OfferedClip {
  std::wstring path;
  std::vector<HeaderPatch> patches;
  bool asked = false;
};

struct OpenClip {
  HANDLE file = INVALID_HANDLE_VALUE;
  std::vector<HeaderPatch> patches;
};

// The clips offered and the files open, shared by the window's threads.
struct ReaderState {
  std::mutex lock;
  std::map<unsigned, OfferedClip> offered;
  std::map<DWORD, OpenClip> open;  // by the handle's 32 significant bits
  unsigned nextId = 1;
};

ReaderState& State() {
  static ReaderState state;
  return state;
}

// The number in a name of ours; the system hands the name on in the ANSI
// code page (Wine) or as given (Windows), and ours is plain ASCII.
std::optional<unsigned> IdInName(LPARAM value) {
  const auto* bytes = reinterpret_cast<const char*>(value);
  if (bytes == nullptr) return std::nullopt;
  std::wstring name;
  if (bytes[0] != 0 && bytes[1] == 0) {
    name = reinterpret_cast<const wchar_t*>(value);
  } else {
    for (const char* c = bytes; *c; ++c) name.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
  }
  const std::size_t folder = name.find_last_of(L"\\/");
  if (folder != std::wstring::npos) name.erase(0, folder + 1);
  const std::size_t prefix = std::wcslen(kNamePrefix);
  if (name.compare(0, prefix, kNamePrefix) != 0) return std::nullopt;
  std::size_t digits = prefix;
  while (digits < name.size() && name[digits] >= L'0' && name[digits] <= L'9') ++digits;
  if (digits == prefix || digits - prefix > 9 || name.compare(digits, std::wstring::npos, kNameSuffix) != 0)
    return std::nullopt;
  return static_cast<unsigned>(std::wcstoul(name.c_str() + prefix, nullptr, 10));
}

HANDLE HandleOf(DWORD value) { return LongToHandle(static_cast<LONG>(value)); }

LRESULT OpenFile(MMIOINFO& info, LPARAM name) {
  if ((info.dwFlags & (MMIO_WRITE | MMIO_READWRITE | MMIO_CREATE | MMIO_DELETE)) != 0) return MMIOERR_CANNOTWRITE;
  const std::optional<unsigned> id = IdInName(name);
  ReaderState& state = State();
  std::unique_lock guard(state.lock);
  const auto offered = id ? state.offered.find(*id) : state.offered.end();
  if (offered == state.offered.end()) return MMIOERR_FILENOTFOUND;
  offered->second.asked = true;
  const std::wstring path = offered->second.path;
  OpenClip clip{INVALID_HANDLE_VALUE, offered->second.patches};
  guard.unlock();
  clip.file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (clip.file == INVALID_HANDLE_VALUE) return MMIOERR_CANNOTOPEN;
  // The system keeps the handle where its own reader keeps it, and asks
  // it for the file's size.
  const DWORD key = static_cast<DWORD>(HandleToLong(clip.file));
  info.adwInfo[0] = key;
  info.lDiskOffset = 0;
  guard.lock();
  state.open[key] = std::move(clip);
  return MMSYSERR_NOERROR;
}

LRESULT CloseFile(const MMIOINFO& info) {
  ReaderState& state = State();
  const std::lock_guard guard(state.lock);
  const auto open = state.open.find(info.adwInfo[0]);
  if (open == state.open.end()) return MMSYSERR_INVALHANDLE;
  CloseHandle(open->second.file);
  state.open.erase(open);
  return MMSYSERR_NOERROR;
}

std::optional<std::vector<HeaderPatch>> PatchesOf(const MMIOINFO& info) {
  ReaderState& state = State();
  const std::lock_guard guard(state.lock);
  const auto open = state.open.find(info.adwInfo[0]);
  if (open == state.open.end()) return std::nullopt;
  return open->second.patches;
}

void Present(const std::vector<HeaderPatch>& patches, std::size_t offset, std::uint8_t* bytes, std::size_t count) {
  for (const HeaderPatch& patch : patches) {
    const std::size_t begin = std::max(patch.at, offset);
    const std::size_t end = std::min(patch.at + patch.bytes.size(), offset + count);
    for (std::size_t at = begin; at < end; ++at) bytes[at - offset] = patch.bytes[at - patch.at];
  }
}

// Reads at the reader's position, which the system keeps in lDiskOffset.
LRESULT ReadFileAt(MMIOINFO& info, LPARAM buffer, LPARAM count) {
  const std::optional<std::vector<HeaderPatch>> patches = PatchesOf(info);
  if (!patches || count < 0 || info.lDiskOffset < 0) return -1;
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(info.lDiskOffset);
  DWORD got = 0;
  auto* bytes = reinterpret_cast<std::uint8_t*>(buffer);
  if (!ReadFile(HandleOf(info.adwInfo[0]), bytes, static_cast<DWORD>(count), &got, &position) &&
      GetLastError() != ERROR_HANDLE_EOF)
    return -1;
  Present(*patches, static_cast<std::size_t>(info.lDiskOffset), bytes, got);
  info.lDiskOffset += static_cast<LONG>(got);
  return static_cast<LRESULT>(got);
}

LRESULT Seek(MMIOINFO& info, LPARAM offset, LPARAM origin) {
  LARGE_INTEGER size{};
  if (!PatchesOf(info) || !GetFileSizeEx(HandleOf(info.adwInfo[0]), &size)) return -1;
  LONGLONG position = offset;
  if (origin == SEEK_CUR) position += info.lDiskOffset;
  if (origin == SEEK_END) position += size.QuadPart;
  if (position < 0 || position > MAXLONG) return -1;
  info.lDiskOffset = static_cast<LONG>(position);
  return info.lDiskOffset;
}

LRESULT CALLBACK ReaderProc(LPSTR infoBytes, UINT message, LPARAM first, LPARAM second) {
  MMIOINFO& info = *reinterpret_cast<MMIOINFO*>(infoBytes);
  switch (message) {
    case MMIOM_OPEN: return OpenFile(info, first);
    case MMIOM_CLOSE: return CloseFile(info);
    case MMIOM_READ: return ReadFileAt(info, first, second);
    case MMIOM_SEEK: return Seek(info, first, second);
    default: return -1;  // clips are only read
  }
}

void InstallReader() {
  static const bool installed = mmioInstallIOProcW(kReaderCode, ReaderProc, MMIO_INSTALLPROC) != nullptr;
  (void)installed;
}

}  // namespace

ReaderClip::ReaderClip(std::wstring path, std::vector<HeaderPatch> patches) {
  InstallReader();
  ReaderState& state = State();
  const std::lock_guard guard(state.lock);
  id_ = state.nextId++;
  state.offered[id_] = OfferedClip{std::move(path), std::move(patches), false};
  name_ = kNamePrefix + std::to_wstring(id_) + kNameSuffix;
}

ReaderClip::~ReaderClip() {
  ReaderState& state = State();
  const std::lock_guard guard(state.lock);
  state.offered.erase(id_);
}

bool ReaderClip::Asked() const {
  ReaderState& state = State();
  const std::lock_guard guard(state.lock);
  const auto offered = state.offered.find(id_);
  return offered != state.offered.end() && offered->second.asked;
}
