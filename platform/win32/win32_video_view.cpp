#include "platform/win32/win32_video_view.h"

#include <vfw.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/file_names.h"
#include "base/file_path.h"
#include "base/file_start.h"
#include "media/avi_video_format.h"
#include "media/clip_format.h"
#include "platform/win32/win32_clip_header.h"
#include "platform/win32/win32_clip_reader.h"
#include "platform/win32/win32_video_decompressor.h"

namespace {

constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | MCIWNDF_NOOPEN | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU;

// The system's window is made at the first file there is to open: a menu
// without a clip (the player makes a view for every menu) then loads
// neither the video nor the multimedia DLLs (both delay-loaded).
class Win32VideoView : public VideoView {
 public:
  Win32VideoView(HWND parent, bool playBar) : parent_(parent), playBar_(playBar) {}
  ~Win32VideoView() override {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  Win32VideoView(const Win32VideoView&) = delete;
  Win32VideoView& operator=(const Win32VideoView&) = delete;

  // The window opens a clip synchronously, and shows its first frame.
  bool Open(const std::string& name) override {
    if (window_ ? !IsWindow(window_) : !IsWindow(parent_)) return false;
    Close();
    std::error_code error;
    const std::string resolved = ResolveStoredName(name);
    const std::filesystem::path path = SystemPath(resolved);
    if (name.empty() || !std::filesystem::is_regular_file(path, error) || !MakeWindow()) return false;
    const std::optional<AviVideoFormat> format = ReadAviVideoFormat(ReadFileStart(resolved, kMediaHeaderBytes));
    if (!format) return OpenAs(path.wstring()) && HasVideo();
    const std::optional<std::vector<HeaderPatch>> presented = PresentedHeader(*format);
    if (!presented) return false;
    const ReaderClip clip(path.wstring(), *presented);
    if (OpenAs(clip.name())) return true;
    // A system that does not hand such names to our reader plays the
    // clip by its own name.
    return !clip.Asked() && OpenAs(path.wstring());
  }
  void Close() override { Send(MCI_CLOSE); }
  void Play() override { Send(MCI_PLAY); }
  void Stop() override { Send(MCI_STOP); }
  Rect WindowRect() override {
    RECT rect{};
    if (!IsWindow(window_) || !GetWindowRect(window_, &rect)) return {};
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
  }
  void Move(int x, int y, int width, int height, bool repaint) override {
    if (IsWindow(window_)) MoveWindow(window_, x, y, width, height, repaint ? TRUE : FALSE);
  }

 private:
  bool MakeWindow() {
    if (window_) return IsWindow(window_);
    InstallVideoDecompressors();
    window_ = MCIWndCreateW(parent_, GetModuleHandleW(nullptr), kWindowStyle | (playBar_ ? 0 : MCIWNDF_NOPLAYBAR),
                            nullptr);
    return window_ != nullptr;
  }
  bool OpenAs(const std::wstring& name) {
    return SendMessageW(window_, MCIWNDM_OPENW, 0, reinterpret_cast<LPARAM>(name.c_str())) == 0;
  }
  // Files other than AVI go to whatever device the system has for them;
  // one without pictures (a sound) is no clip.
  bool HasVideo() {
    const MCIDEVICEID device = static_cast<MCIDEVICEID>(SendMessageW(window_, MCIWNDM_GETDEVICEID, 0, 0));
    MCI_GETDEVCAPS_PARMS capabilities{};
    capabilities.dwItem = MCI_GETDEVCAPS_HAS_VIDEO;
    const bool video = mciSendCommandW(device, MCI_GETDEVCAPS, MCI_GETDEVCAPS_ITEM,
                                       reinterpret_cast<DWORD_PTR>(&capabilities)) == 0 &&
                       capabilities.dwReturn != 0;
    if (!video) Close();
    return video;
  }
  void Send(UINT message) {
    if (IsWindow(window_)) SendMessageW(window_, message, 0, 0);
  }

  HWND parent_;
  bool playBar_;
  HWND window_ = nullptr;
};

}  // namespace

std::unique_ptr<VideoView> CreateWin32VideoView(HWND parent, bool playBar) {
  return std::make_unique<Win32VideoView>(parent, playBar);
}
