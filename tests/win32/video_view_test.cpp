// The per-menu clip in the system's AVI window under Wine's window system:
// each clip the Linux player plays opens at its frame size showing its
// first frame, plays, halts where Stop finds it and keeps its last frame;
// what is no clip is refused and leaves the view usable. The frames are
// read back from the window and compared with ffmpeg's decoding of them.
#include "platform/win32/win32_video_view.h"

#include <windows.h>
#include <vfw.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "tests/support/run_length_avi.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;

namespace {

constexpr int kClipWidth = 160;
constexpr int kClipHeight = 120;

// A picture as 0x00RRGGBB words, rows top-down.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  friend bool operator==(const Picture&, const Picture&) = default;
};

// The share (0..1) of pixels whose colour clearly differs: more than
// decoders and colour conversions disagree by.
double DifferingShare(const Picture& first, const Picture& second) {
  if (first.width != second.width || first.height != second.height || first.pixels.empty()) return 1.0;
  constexpr int kClearDifference = 48;
  std::size_t differing = 0;
  for (std::size_t at = 0; at < first.pixels.size(); ++at) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>(first.pixels[at] >> shift & 0xFF), b = static_cast<int>(second.pixels[at] >> shift & 0xFF);
      if (std::abs(a - b) > kClearDifference) {
        ++differing;
        break;
      }
    }
  }
  return static_cast<double>(differing) / static_cast<double>(first.pixels.size());
}
// Two decodings of one frame agree but at sharp colour edges, most where
// Motion JPEG shares chroma between pixels (about 3 % of the pattern's);
// frames half a second apart differ in the pattern's moving parts (13 %).
bool SameFrame(const Picture& shown, const Picture& reference) { return DifferingShare(shown, reference) < 0.05; }
bool OtherFrame(const Picture& shown, const Picture& reference) { return DifferingShare(shown, reference) > 0.08; }

// A binary PPM as ffmpeg writes one.
Picture ReadPpm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  Picture picture;
  int maximum = 0;
  in >> magic >> picture.width >> picture.height >> maximum;
  in.get();
  if (magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0) return {};
  std::vector<unsigned char> bytes(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  for (std::size_t at = 0; at + 2 < bytes.size(); at += 3) {
    picture.pixels.push_back(static_cast<std::uint32_t>(bytes[at]) << 16 | static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at + 2]);
  }
  return picture;
}

// What `window` shows in the rectangle of its client area.
Picture Capture(HWND window, int width, int height) {
  Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
  BITMAPINFO format{};
  format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* words = static_cast<const std::uint32_t*>(bits);
  for (std::size_t at = 0; at < picture.pixels.size(); ++at) picture.pixels[at] = words[at] & 0x00FFFFFFu;
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return picture;
}

// Handles the window system's messages while waiting, as the player's
// message loop would. The bound is generous: a machine under load plays
// clips slowly.
bool WaitUntil(const std::function<bool()>& condition, Milliseconds limit = Milliseconds(30000)) {
  return WaitWithPauses(condition, limit, Milliseconds(10), [](Milliseconds pause) {
    const auto until = std::chrono::steady_clock::now() + pause;
    do {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      SleepFor(Milliseconds(2));
    } while (std::chrono::steady_clock::now() < until);
  });
}

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM first, LPARAM second) {
  return DefWindowProcW(window, message, first, second);
}

// A top-level window in the place of the player's dialog.
class ParentWindow {
 public:
  ParentWindow(int x, int y) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ParentProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VideoViewTestParent";
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, windowClass.lpszClassName, L"parent", WS_POPUP | WS_VISIBLE, x, y, 400, 300, nullptr,
                              nullptr, windowClass.hInstance, nullptr);
  }
  ~ParentWindow() {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  ParentWindow(const ParentWindow&) = delete;
  ParentWindow& operator=(const ParentWindow&) = delete;
  HWND handle() const { return window_; }
  // The video window the view made, the one child of this window.
  HWND Child() const { return GetWindow(window_, GW_CHILD); }

 private:
  HWND window_;
};

struct Clip {
  std::string name;
  std::string references;  // the clip whose frames ffmpeg decoded for it
};

// The clips the Linux player's tests play (tests/qt/video_view_test.cpp),
// made by tests/win32/CMakeLists.txt; the run-length clip is encoded here
// from the 8-bit one, which ffmpeg cannot do, and shows the same frames.
const std::vector<Clip>& Clips() {
  static const std::vector<Clip> clips = {
      {"mjpeg.avi", "mjpeg.avi"},     {"mjpeg422.avi", "mjpeg422.avi"}, {"cinepak.avi", "cinepak.avi"},
      {"msvideo1.avi", "msvideo1.avi"}, {"raw.avi", "raw.avi"},           {"raw8.avi", "raw8.avi"},
      {"rle8.avi", "raw8.avi"},       {"sound.avi", "sound.avi"},
  };
  return clips;
}

fs::path ClipFolder() {
  const char* binaryDir = std::getenv("MENURUN_BINARY_DIR");
  return fs::path(binaryDir ? binaryDir : ".") / "tests" / "win32-clips";
}

class VideoViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempFolder>("video-view");
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(ClipFolder(), error)) {
      fs::copy_file(entry.path(), folder_->path() / entry.path().filename(), fs::copy_options::overwrite_existing, error);
    }
    std::ifstream paletted(folder_->path() / "raw8.avi", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(paletted)), {});
    if (const std::optional<std::vector<std::uint8_t>> encoded = RunLengthAviFrom(bytes)) {
      std::ofstream(folder_->path() / "rle8.avi", std::ios::binary)
          .write(reinterpret_cast<const char*>(encoded->data()), static_cast<std::streamsize>(encoded->size()));
    }
    std::ofstream(folder_->path() / "notes.txt") << "not a clip\n";
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    // Under Wine without an X display no window can be made.
    if (parent_.handle() == nullptr) GTEST_SKIP() << "no window system to make windows in (no X display in DISPLAY)";
    for (const Clip& clip : Clips()) {
      ASSERT_TRUE(fs::exists(folder_->path() / clip.name)) << clip.name << " was not made";
    }
  }

  static std::string File(const std::string& name) { return NameOfPath(folder_->path() / name); }
  static Picture Reference(const Clip& clip, const char* which) {
    return ReadPpm(folder_->path() / (clip.references + "." + which + ".ppm"));
  }

  // What the view shows of the clip's frame, without the bar.
  Picture FramePicture() { return Capture(parent_.Child(), kClipWidth, kClipHeight); }
  bool ShowsFrame(const Picture& reference) {
    return WaitUntil([&] { return SameFrame(FramePicture(), reference); });
  }

  // The marker behind what must not happen to a clip: the same clip played
  // from its start in a window of its own, at the pace the machine gives
  // clips. By its half a frame that was under way has long landed; by its
  // end a clip that was further along when the marker started would have
  // ended, had it kept playing.
  class Marker {
   public:
    Marker(const Clip& clip) : parent_(420, 0), view_(CreateWin32VideoView(parent_.handle(), false)) {
      opened_ = view_->Open(File(clip.name));
      length_ = SendMessageW(parent_.Child(), MCIWNDM_GETLENGTH, 0, 0);
      if (opened_) view_->Play();
    }
    [[nodiscard]] bool ReachesHalf() {
      return opened_ && WaitUntil([&] { return SendMessageW(parent_.Child(), MCIWNDM_GETPOSITIONW, 0, 0) >= length_ / 2; });
    }
    [[nodiscard]] bool ReachesItsEnd() {
      return opened_ && WaitUntil([&] {
               return SendMessageW(parent_.Child(), MCIWNDM_GETPOSITIONW, 0, 0) >= length_ - 1 &&
                      SendMessageW(parent_.Child(), MCIWNDM_GETMODEW, 0, 0) == MCI_MODE_STOP;
             });
    }

   private:
    ParentWindow parent_;
    std::unique_ptr<VideoView> view_;
    LRESULT length_ = 0;
    bool opened_ = false;
  };

  static inline std::unique_ptr<TempFolder> folder_;
  ParentWindow parent_{0, 0};
};

TEST_F(VideoViewTest, OpensEachClipAtItsFrameSizeShowingItsFirstFrame) {
  for (const Clip& clip : Clips()) {
    for (const bool playBar : {false, true}) {
      SCOPED_TRACE(clip.name + (playBar ? " with bar" : " without bar"));
      const Picture first = Reference(clip, "first");
      ASSERT_EQ(first.width, kClipWidth);
      std::unique_ptr<VideoView> view = CreateWin32VideoView(parent_.handle(), playBar);
      ASSERT_TRUE(view->Open(File(clip.name)));
      // The window is the frame, the bar below it when shown, and its border.
      RECT client{};
      ASSERT_TRUE(GetClientRect(parent_.Child(), &client));
      EXPECT_EQ(client.right, kClipWidth);
      if (playBar) {
        EXPECT_GT(client.bottom, kClipHeight);
      } else {
        EXPECT_EQ(client.bottom, kClipHeight);
      }
      const Rect rect = view->WindowRect();
      EXPECT_GE(rect.right - rect.left, client.right);
      EXPECT_LE(rect.right - rect.left, client.right + 4);
      EXPECT_GE(rect.bottom - rect.top, client.bottom);
      EXPECT_LE(rect.bottom - rect.top, client.bottom + 4);
      EXPECT_TRUE(IsWindowVisible(parent_.Child()));
      EXPECT_TRUE(ShowsFrame(first));
    }
  }
}

TEST_F(VideoViewTest, PlaysFromTheStartAndStopHaltsOnTheCurrentFrame) {
  for (const Clip& clip : Clips()) {
    SCOPED_TRACE(clip.name);
    std::unique_ptr<VideoView> view = CreateWin32VideoView(parent_.handle(), false);
    ASSERT_TRUE(view->Open(File(clip.name)));
    ASSERT_TRUE(ShowsFrame(Reference(clip, "first")));
    view->Play();
    ASSERT_TRUE(WaitUntil([&] { return OtherFrame(FramePicture(), Reference(clip, "first")); }));
    view->Stop();
    Marker marker(clip);
    ASSERT_TRUE(marker.ReachesHalf());
    const Picture halted = FramePicture();
    ASSERT_TRUE(marker.ReachesItsEnd());
    EXPECT_EQ(FramePicture(), halted);
    EXPECT_TRUE(OtherFrame(halted, Reference(clip, "last"))) << "halted before the end";
  }
}

TEST_F(VideoViewTest, KeepsTheLastFrameAfterTheEnd) {
  for (const Clip& clip : Clips()) {
    SCOPED_TRACE(clip.name);
    std::unique_ptr<VideoView> view = CreateWin32VideoView(parent_.handle(), false);
    ASSERT_TRUE(view->Open(File(clip.name)));
    view->Play();
    ASSERT_TRUE(ShowsFrame(Reference(clip, "last")));
    Marker marker(clip);
    ASSERT_TRUE(marker.ReachesHalf());
    EXPECT_TRUE(SameFrame(FramePicture(), Reference(clip, "last")));
    // Stop after the end leaves the picture alone too.
    view->Stop();
    ASSERT_TRUE(marker.ReachesItsEnd());
    EXPECT_TRUE(SameFrame(FramePicture(), Reference(clip, "last")));
  }
}

TEST_F(VideoViewTest, FailsForWhatIsNoClipAndStaysUsable) {
  fs::create_directories(folder_->path() / "folder");
  std::unique_ptr<VideoView> view = CreateWin32VideoView(parent_.handle(), false);
  for (const std::string& name :
       {File("missing.avi"), File("notes.txt"), File("tone.wav"), File("folder"), std::string()}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(view->Open(name));
  }
  const Clip cinepak{"cinepak.avi", "cinepak.avi"};
  ASSERT_TRUE(view->Open(File(cinepak.name)));
  EXPECT_TRUE(ShowsFrame(Reference(cinepak, "first")));
  EXPECT_FALSE(view->Open(File("notes.txt")));
  EXPECT_TRUE(WaitUntil([&] { return OtherFrame(FramePicture(), Reference(cinepak, "first")); }))
      << "the old clip is closed";
}

// A stated frame size past the largest is refused before the system would
// set aside memory for it; the file's frames are never looked at.
TEST_F(VideoViewTest, RefusesAClipWhoseHeaderClaimsAHugeFrame) {
  std::ifstream in(folder_->path() / "cinepak.avi", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  const std::string strf = "strf";
  const auto format = std::search(bytes.begin(), bytes.end(), strf.begin(), strf.end());
  ASSERT_NE(format, bytes.end());
  for (const std::size_t field : {12u, 16u}) {  // width, height
    std::vector<char> huge = bytes;
    const std::uint32_t size = 0x40000000;
    std::memcpy(&huge[static_cast<std::size_t>(format - bytes.begin()) + field], &size, 4);
    std::ofstream(folder_->path() / "huge.avi", std::ios::binary).write(huge.data(), static_cast<std::streamsize>(huge.size()));
    std::unique_ptr<VideoView> view = CreateWin32VideoView(parent_.handle(), false);
    EXPECT_FALSE(view->Open(File("huge.avi"))) << field;
  }
}

TEST_F(VideoViewTest, ResolvesNamesWrittenOnWindowsFromTheCurrentFolder) {
  fs::create_directories(folder_->path() / "clips");
  fs::copy_file(folder_->path() / "mjpeg.avi", folder_->path() / "clips" / "intro.avi", fs::copy_options::overwrite_existing);
  // A name stored in Windows-1252 finds the file its reading names.
  fs::copy_file(folder_->path() / "cinepak.avi", folder_->path() / "clips" / L"caf\u00e9.avi", fs::copy_options::overwrite_existing);
  const fs::path previous = fs::current_path();
  fs::current_path(folder_->path());
  std::unique_ptr<VideoView> view = CreateWin32VideoView(parent_.handle(), false);
  const bool opened = view->Open("CLIPS\\Intro.AVI");
  const bool stored = opened && ShowsFrame(Reference({"mjpeg.avi", "mjpeg.avi"}, "first")) && view->Open("clips\\caf\xe9.avi");
  fs::current_path(previous);
  ASSERT_TRUE(opened);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(ShowsFrame(Reference({"cinepak.avi", "cinepak.avi"}, "first")));
}

TEST_F(VideoViewTest, MovePlacesTheViewAndCloseKeepsIt) {
  std::unique_ptr<VideoView> view = CreateWin32VideoView(parent_.handle(), false);
  const Clip mjpeg{"mjpeg.avi", "mjpeg.avi"};
  ASSERT_TRUE(view->Open(File(mjpeg.name)));
  const Rect opened = view->WindowRect();
  view->Move(30, 40, opened.right - opened.left, opened.bottom - opened.top, true);
  RECT placed{};
  GetWindowRect(parent_.Child(), &placed);
  MapWindowPoints(HWND_DESKTOP, parent_.handle(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 30);
  EXPECT_EQ(placed.top, 40);
  EXPECT_EQ(placed.right - placed.left, opened.right - opened.left);
  view->Close();
  EXPECT_TRUE(IsWindow(parent_.Child()));
  view->Play();  // nothing to play
  Marker marker(mjpeg);
  ASSERT_TRUE(marker.ReachesItsEnd());
  EXPECT_FALSE(SameFrame(FramePicture(), Reference(mjpeg, "last")));
  EXPECT_EQ(view->WindowRect().right - view->WindowRect().left, opened.right - opened.left);
}

TEST_F(VideoViewTest, DestroyingTheViewRemovesItsWindowAndAGoneWindowIsHarmless) {
  std::unique_ptr<VideoView> view = CreateWin32VideoView(parent_.handle(), true);
  ASSERT_TRUE(view->Open(File("sound.avi")));
  view->Play();
  view.reset();
  EXPECT_EQ(parent_.Child(), nullptr);

  auto parent = std::make_unique<ParentWindow>(0, 320);
  std::unique_ptr<VideoView> orphan = CreateWin32VideoView(parent->handle(), false);
  parent.reset();
  EXPECT_FALSE(orphan->Open(File("mjpeg.avi")));
  orphan->Play();
  orphan->Stop();
  orphan->Close();
  orphan->Move(0, 0, 10, 10, true);
  EXPECT_EQ(orphan->WindowRect(), Rect{});
}

}  // namespace
