#include "platform/qt/qt_video_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMouseEvent>
#include <QSlider>
#include <QWidget>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "media/video_frame.h"
#include "platform/qt/qt_media_objects.h"
#include "platform/qt/qt_video_play_bar.h"
#include "platform/qt/qt_video_widget.h"
#include "tests/support/claimed_size_avi.h"
#include "tests/support/run_length_avi.h"
#include "tests/qt/media_test_support.h"

namespace fs = std::filesystem;
using media_test::WaitUntil;

namespace {

constexpr int kClipWidth = 160;
constexpr int kClipHeight = 120;
// Two decodings of one frame agree but for a few pixels at sharp colour
// edges; neighbouring frames of the pattern differ in its moving band.
bool SameFrame(const QImage& shown, const QImage& reference) {
  return media_test::DifferingShare(shown, reference) < 0.02;
}
bool OtherFrame(const QImage& shown, const QImage& reference) {
  return media_test::DifferingShare(shown, reference) > 0.05;
}

// The player's client area: counts the mouse events that reach it.
class ClientArea : public QWidget {
 public:
  ClientArea() {
    setMouseTracking(true);
    resize(400, 300);
  }
  int mouseEvents = 0;

 protected:
  void mouseMoveEvent(QMouseEvent*) override { ++mouseEvents; }
  void mousePressEvent(QMouseEvent*) override { ++mouseEvents; }
  void mouseReleaseEvent(QMouseEvent*) override { ++mouseEvents; }
};

struct Clip {
  std::string name;
  QStringList codec;  // ffmpeg arguments after the inputs
  bool sound = false;
  // Made from this clip (an earlier one) by run-length encoding its 8-bit
  // frames, which ffmpeg cannot do itself.
  std::string runLengthOf = {};
};

const std::vector<Clip>& Clips() {
  static const std::vector<Clip> clips = {
      {"mjpeg.avi", {"-c:v", "mjpeg", "-q:v", "2"}},
      {"mjpeg422.avi", {"-c:v", "mjpeg", "-q:v", "2", "-pix_fmt", "yuvj422p"}},
      {"cinepak.avi", {"-c:v", "cinepak"}},
      {"msvideo1.avi", {"-c:v", "msvideo1"}},
      {"raw.avi", {"-c:v", "rawvideo", "-pix_fmt", "bgr24"}},
      // 8-bit frames whose colours come from the stream's palette.
      {"raw8.avi", {"-c:v", "rawvideo", "-pix_fmt", "pal8"}},
      {"rle8.avi", {}, false, "raw8.avi"},
      {"sound.avi", {"-c:v", "mjpeg", "-q:v", "2", "-c:a", "pcm_s16le"}, true},
  };
  return clips;
}

// Clips of one second at 10 frames per second of ffmpeg's test pattern,
// with reference pictures of their first, sixth and last frames decoded by
// ffmpeg itself.
class VideoViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!media_test::HaveFfmpeg()) return;
    folder_ = std::make_unique<media_test::TemporaryFolder>();
    const QString size = QStringLiteral("testsrc=size=%1x%2:rate=10").arg(kClipWidth).arg(kClipHeight);
    for (const Clip& clip : Clips()) {
      if (clip.runLengthOf.empty()) {
        QStringList arguments{"-f", "lavfi", "-i", size};
        if (clip.sound) arguments << QStringList{"-f", "lavfi", "-i", "sine=frequency=440:duration=1"};
        arguments << QStringList{"-t", "1"} << clip.codec << Path(clip.name);
        ready_ = media_test::RunFfmpeg(arguments);
      } else {
        std::ifstream source(File(clip.runLengthOf), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(source)), {});
        const std::optional<std::vector<std::uint8_t>> encoded = RunLengthAviFrom(bytes);
        ready_ = encoded.has_value();
        if (encoded) {
          std::ofstream(File(clip.name), std::ios::binary)
              .write(reinterpret_cast<const char*>(encoded->data()), static_cast<std::streamsize>(encoded->size()));
        }
      }
      for (const auto& [frame, suffix] : {std::pair{0, "first"}, {5, "sixth"}, {9, "last"}}) {
        ready_ = ready_ &&
                 media_test::RunFfmpeg({"-i", Path(clip.name), "-vf", QStringLiteral("select=eq(n\\,%1)").arg(frame),
                                        "-frames:v", "1", Path(clip.name + "." + suffix + ".ppm")});
      }
      if (!ready_) return;
    }
    // Motion JPEG frames larger than any clip may be, in a file of some kilobytes.
    ready_ = media_test::RunFfmpeg({"-f", "lavfi", "-i",
                                    QStringLiteral("color=size=%1x%1:rate=10").arg(kLargestVideoSide + 8), "-t", "1",
                                    "-c:v", "mjpeg", "-q:v", "31", Path("large-frames.avi")});
    if (!ready_) return;
    std::ofstream(folder_->path() / "notes.txt") << "not a clip\n";
    ready_ = media_test::RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", Path("tone.wav")});
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (!media_test::HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_TRUE(ready_) << "ffmpeg could not make the clips";
    client_.show();
    markerArea_.resize(kClipWidth, kClipHeight + QtVideoPlayBar::kHeight);
    markerArea_.show();
  }

  static QString Path(const std::string& name) { return QString::fromStdString((folder_->path() / name).string()); }
  static std::string File(const std::string& name) { return (folder_->path() / name).string(); }
  // A copy of `clip` whose headers claim the size, described at the file's
  // start or only past the first 256 KB (beyond what a quick look reads).
  static std::string ClaimedClip(const std::string& clip, std::int32_t width, std::int32_t height, bool lateHeader) {
    std::ifstream source(File(clip), std::ios::binary);
    std::optional<std::vector<std::uint8_t>> claimed =
        WithClaimedSize(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(source)), {}), width, height);
    if (!claimed) return {};
    if (lateHeader) claimed = WithPaddedHeader(*claimed, 300 * 1024);
    const std::string name =
        "claims-" + std::to_string(width) + "x" + std::to_string(height) + (lateHeader ? "-late-" : "-") + clip;
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(claimed->data()), static_cast<std::streamsize>(claimed->size()));
    return name;
  }
  static QImage Reference(const std::string& clip, const char* which) {
    return QImage(Path(clip + "." + which + ".ppm"));
  }

  QtVideoWidget* Widget() { return client_.findChild<QtVideoWidget*>(); }
  // What the view shows of the clip's frame, without the bar.
  QImage FramePicture() { return Widget()->grab(QRect(0, 0, kClipWidth, kClipHeight)).toImage(); }
  bool ShowsFrame(const QImage& reference) {
    return WaitUntil([&] { return SameFrame(FramePicture(), reference); });
  }

  // The marker behind what must not happen to a clip: the same clip played
  // from its start in a view of its own. By its half a frame that was under
  // way has long landed; by its last frame a clip that was further along
  // when the marker started would have ended, had it kept playing. The
  // marker's frames come at the pace the machine gives the clip's, where a
  // fixed wait may be too short on a busy machine.
  class Marker {
   public:
    Marker(QWidget& area, const std::string& clip)
        : view_(CreateQtVideoView(area, true)), last_(Reference(clip, "last")) {
      opened_ = view_->Open(File(clip));
      widget_ = area.findChild<QtVideoWidget*>();
      slider_ = widget_->findChild<QSlider*>();  // the bar comes with the clip
      if (opened_) view_->Play();
    }
    [[nodiscard]] bool ReachesHalf() {
      return opened_ && WaitUntil([&] { return slider_->maximum() > 0 && slider_->value() >= slider_->maximum() / 2; });
    }
    [[nodiscard]] bool ReachesItsEnd() {
      return opened_ &&
             WaitUntil([&] { return SameFrame(widget_->grab(QRect(0, 0, kClipWidth, kClipHeight)).toImage(), last_); });
    }

   private:
    std::unique_ptr<VideoView> view_;
    QImage last_;
    QtVideoWidget* widget_ = nullptr;
    QSlider* slider_ = nullptr;
    bool opened_ = false;
  };

  static inline std::unique_ptr<media_test::TemporaryFolder> folder_;
  static inline bool ready_ = false;
  ClientArea client_;
  QWidget markerArea_;
};

TEST_F(VideoViewTest, OpensEachClipAtItsFrameSizeShowingItsFirstFrame) {
  for (const Clip& clip : Clips()) {
    for (const bool playBar : {false, true}) {
      SCOPED_TRACE(clip.name + (playBar ? " with bar" : " without bar"));
      const QImage first = Reference(clip.name, "first");
      ASSERT_FALSE(first.isNull());
      ASSERT_GT(first.convertToFormat(QImage::Format_Indexed8).colorCount(), 8) << "the pattern has many colours";

      std::unique_ptr<VideoView> view = CreateQtVideoView(client_, playBar);
      ASSERT_TRUE(view->Open(File(clip.name)));
      const Rect rect = view->WindowRect();
      EXPECT_EQ(rect.right - rect.left, kClipWidth);
      EXPECT_EQ(rect.bottom - rect.top, kClipHeight + (playBar ? QtVideoPlayBar::kHeight : 0));
      ASSERT_TRUE(Widget()->isVisible());
      EXPECT_TRUE(SameFrame(FramePicture(), first));
    }
  }
}

TEST_F(VideoViewTest, PlaysFromTheStartAndStopHaltsOnTheCurrentFrame) {
  for (const Clip& clip : Clips()) {
    SCOPED_TRACE(clip.name);
    std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
    ASSERT_TRUE(view->Open(File(clip.name)));
    const QImage first = FramePicture();

    view->Play();
    ASSERT_TRUE(WaitUntil([&] { return OtherFrame(FramePicture(), first); }));
    view->Stop();
    Marker marker(markerArea_, clip.name);
    ASSERT_TRUE(marker.ReachesHalf());
    const QImage halted = FramePicture();
    ASSERT_TRUE(marker.ReachesItsEnd());
    EXPECT_EQ(FramePicture(), halted);
    EXPECT_TRUE(OtherFrame(halted, Reference(clip.name, "last"))) << "halted before the end";
  }
}

TEST_F(VideoViewTest, KeepsTheLastFrameAfterTheEnd) {
  for (const Clip& clip : Clips()) {
    SCOPED_TRACE(clip.name);
    std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
    ASSERT_TRUE(view->Open(File(clip.name)));
    view->Play();
    ASSERT_TRUE(ShowsFrame(Reference(clip.name, "last")));
    Marker marker(markerArea_, clip.name);
    ASSERT_TRUE(marker.ReachesHalf());
    EXPECT_TRUE(SameFrame(FramePicture(), Reference(clip.name, "last")));
    // Stop after the end leaves the picture alone too.
    view->Stop();
    ASSERT_TRUE(marker.ReachesItsEnd());
    EXPECT_TRUE(SameFrame(FramePicture(), Reference(clip.name, "last")));
  }
}

TEST_F(VideoViewTest, AnEmptyNameOrOneThatNamesNoFileMakesNoMediaObjects) {
  fs::create_directories(folder_->path() / "folder");
  for (const std::string& name : {std::string(), File("missing.avi"), File("folder")}) {
    SCOPED_TRACE(name);
    std::unique_ptr<VideoView> view = CreateQtVideoView(client_, true);
    EXPECT_FALSE(view->Open(name));
    EXPECT_FALSE(Widget()->HasMediaObjects());
  }
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
  EXPECT_FALSE(view->Open(File("notes.txt")));
  EXPECT_TRUE(Widget()->HasMediaObjects()) << "a file is tried";
}

TEST_F(VideoViewTest, AViewTakesTheMediaObjectsMadeAhead) {
  PrepareMediaObjects();
  std::unique_ptr<QtMediaObjects> prepared = TakeMediaObjects();
  QtMediaObjects* const made = prepared.get();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(TakeMediaObjects().get(), made) << "taken once";
  prepared.reset();

  PrepareMediaObjects();
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
  ASSERT_TRUE(view->Open(File("mjpeg.avi")));
  EXPECT_TRUE(SameFrame(FramePicture(), Reference("mjpeg.avi", "first")));
}

TEST_F(VideoViewTest, FailsForWhatIsNoClipAndStaysUsable) {
  fs::create_directories(folder_->path() / "folder");
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
  for (const std::string& name :
       {File("missing.avi"), File("notes.txt"), File("tone.wav"), File("folder"), std::string()}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(view->Open(name));
  }
  ASSERT_TRUE(view->Open(File("cinepak.avi")));
  EXPECT_TRUE(SameFrame(FramePicture(), Reference("cinepak.avi", "first")));
  EXPECT_FALSE(view->Open(File("notes.txt")));
  EXPECT_EQ(FramePicture().pixel(kClipWidth / 2, kClipHeight / 2), qRgb(0, 0, 0)) << "the old clip is closed";
}

// How much more memory than at its start the process held at its peak
// while the object lived, in bytes.
class MemoryGrowth {
 public:
  MemoryGrowth() : start_(Field("VmRSS:")) { std::ofstream("/proc/self/clear_refs") << "5"; }
  std::uint64_t bytes() const {
    const std::uint64_t peak = Field("VmHWM:");
    return peak > start_ ? peak - start_ : 0;
  }

 private:
  static std::uint64_t Field(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind(name, 0) == 0) return std::stoull(line.substr(name.size())) * 1024;
    return 0;
  }
  std::uint64_t start_;
};

constexpr std::uint64_t kLargestFrameBytes = std::uint64_t{kLargestVideoSide} * kLargestVideoSide * 4;
// The frames a playing clip holds at most: the decoder's pictures, the
// pipeline's buffers and queues, the sink's frame and the picture shown.
constexpr std::uint64_t kLargestClipFrames = 16;
// Under a sanitizer the process holds shadow memory for every block and
// keeps freed blocks a while, so what a clip holds is not measured there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryIsTheClips = false;
#else
constexpr bool kMemoryIsTheClips = true;
#endif

// A tiny file whose header claims a huge picture is refused before any
// frame of that size exists: at once, not when the wait for a first frame
// gives up, and without the memory such frames would take. Each claim is
// tried where a quick look at the file's start sees it and where only the
// media pipeline does: the palette probe, the decoders and the demuxer's
// streams hold the same limit. Motion JPEG frames have a size of their
// own, which the decoder's output is held to whatever the header says.
TEST_F(VideoViewTest, AClipWhoseHeaderClaimsAPictureBeyondTheLimitFailsAtOnce) {
  struct Claim {
    const char* clip;
    std::int32_t width;
    std::int32_t height;
  };
  const Claim claims[] = {
      {"raw8.avi", 65535, kClipHeight},      {"raw8.avi", INT32_MAX, -INT32_MAX}, {"raw8.avi", kLargestVideoSide + 1, 2},
      {"cinepak.avi", 4096, 4096},           {"msvideo1.avi", 4096, 4096},        {"rle8.avi", 4096, 4096},
      {"cinepak.avi", 2, kLargestVideoSide + 1}, {"raw.avi", 8192, 8192},           {"mjpeg.avi", 8192, 8192},
      {"large-frames.avi", kClipWidth, kClipHeight},
  };
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
  // The pipeline's plugins are loaded.
  for (const char* clip : {"cinepak.avi", "mjpeg.avi", "raw8.avi"}) ASSERT_TRUE(view->Open(File(clip)));
  for (const Claim& claim : claims) {
    for (const bool lateHeader : {false, true}) {
      const std::string name = ClaimedClip(claim.clip, claim.width, claim.height, lateHeader);
      SCOPED_TRACE(name);
      ASSERT_FALSE(name.empty());
      const MemoryGrowth growth;
      const auto start = std::chrono::steady_clock::now();
      EXPECT_FALSE(view->Open(File(name)));
      // Well before the open would give up waiting for a first frame.
      EXPECT_LT(std::chrono::steady_clock::now() - start, QtVideoWidget::kFirstFrameLimit / 3);
      // Far less than one frame of the claimed size, or of the largest.
      EXPECT_LT(growth.bytes(), kLargestFrameBytes);
      EXPECT_EQ(FramePicture().pixel(kClipWidth / 2, kClipHeight / 2), qRgb(0, 0, 0)) << "the view stays empty";
    }
  }
}

// A clip of the largest size plays, and all it holds is bounded by that
// size: the decoder's pictures and the frames on their way to the screen.
TEST_F(VideoViewTest, AClipOfTheLargestSizePlaysWithinBoundedMemory) {
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
  ASSERT_TRUE(view->Open(File("cinepak.avi")));
  view->Close();
  for (const char* clip : {"cinepak.avi", "msvideo1.avi", "rle8.avi"}) {
    const std::string name = ClaimedClip(clip, kLargestVideoSide, kLargestVideoSide, false);
    SCOPED_TRACE(name);
    ASSERT_FALSE(name.empty());
    const MemoryGrowth growth;
    ASSERT_TRUE(view->Open(File(name)));
    EXPECT_EQ(view->WindowRect(), (Rect{0, 0, kLargestVideoSide, kLargestVideoSide}));
    view->Play();
    Marker marker(markerArea_, clip);
    ASSERT_TRUE(marker.ReachesItsEnd());
    view->Close();
    if (kMemoryIsTheClips) {
      EXPECT_LT(growth.bytes(), kLargestClipFrames * kLargestFrameBytes);
    }
  }
}

// A stick written on another system names its folder in bytes that are no
// UTF-8, which Qt's text would not keep; and a folder may lie deeper than
// the longest path the system opens, reached step by step. The clips play
// there, the palette of an 8-bit one read from the file too.
TEST_F(VideoViewTest, PlaysClipsInFoldersNamedInBytesThatAreNoUtf8OrDeeperThanTheLongestPath) {
  const fs::path bytes = folder_->path() / "bytes-\xff\xfe-latin1-\xe9";
  fs::create_directories(bytes);
  const fs::path previous = fs::current_path();
  fs::current_path(folder_->path());
  const std::string step(200, 'd');
  for (int depth = 0; depth < 22; ++depth) {
    fs::create_directory(step);
    fs::current_path(step);
  }
  for (const char* clip : {"mjpeg.avi", "raw8.avi"}) {
    fs::copy_file(File(clip), bytes / clip, fs::copy_options::overwrite_existing);
    fs::copy_file(File(clip), clip, fs::copy_options::overwrite_existing);
  }
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
  for (const char* clip : {"mjpeg.avi", "raw8.avi"}) {
    SCOPED_TRACE(clip);
    EXPECT_TRUE(view->Open((bytes / clip).string()));
    EXPECT_TRUE(SameFrame(FramePicture(), Reference(clip, "first"))) << "in the folder named in bytes";
    EXPECT_TRUE(view->Open(clip));
    EXPECT_TRUE(SameFrame(FramePicture(), Reference(clip, "first"))) << "deep";
  }
  view.reset();
  // Taken apart step by step, as no path reaches it whole.
  for (const char* clip : {"mjpeg.avi", "raw8.avi"}) fs::remove(clip);
  for (int depth = 0; depth < 22; ++depth) {
    fs::current_path("..");
    fs::remove(step);
  }
  fs::current_path(previous);
}

TEST_F(VideoViewTest, ResolvesNamesWrittenOnWindowsFromTheCurrentFolder) {
  fs::create_directories(folder_->path() / "clips");
  fs::copy_file(File("mjpeg.avi"), folder_->path() / "clips" / "intro.avi", fs::copy_options::overwrite_existing);
  const fs::path previous = fs::current_path();
  fs::current_path(folder_->path());
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
  const bool opened = view->Open("CLIPS\\Intro.AVI");
  fs::current_path(previous);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(SameFrame(FramePicture(), Reference("mjpeg.avi", "first")));
}

TEST_F(VideoViewTest, CloseClearsThePictureAndKeepsTheView) {
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
  ASSERT_TRUE(view->Open(File("mjpeg.avi")));
  view->Move(30, 40, kClipWidth, kClipHeight, true);
  EXPECT_EQ(Widget()->geometry(), QRect(30, 40, kClipWidth, kClipHeight));
  view->Close();
  const QImage closed = FramePicture();
  QImage black(closed.size(), QImage::Format_RGB32);
  black.fill(Qt::black);
  EXPECT_EQ(closed.convertToFormat(QImage::Format_RGB32), black);
  EXPECT_EQ(Widget()->geometry(), QRect(30, 40, kClipWidth, kClipHeight));
  view->Play();  // nothing to play
  Marker marker(markerArea_, "mjpeg.avi");
  ASSERT_TRUE(marker.ReachesItsEnd());
  EXPECT_EQ(FramePicture(), closed);
}

TEST_F(VideoViewTest, MoveScalesTheFrameToTheGivenSize) {
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, false);
  ASSERT_TRUE(view->Open(File("mjpeg.avi")));
  view->Move(0, 0, kClipWidth * 2, kClipHeight * 2, true);
  const QImage shown =
      Widget()->grab().toImage().scaled(kClipWidth, kClipHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_TRUE(SameFrame(shown, Reference("mjpeg.avi", "first")));
}

TEST_F(VideoViewTest, PlayBarButtonPlaysAndPausesAndItsSliderSeeks) {
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, true);
  ASSERT_TRUE(view->Open(File("mjpeg.avi")));
  auto* button = Widget()->findChild<QAbstractButton*>();
  auto* slider = Widget()->findChild<QSlider*>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->maximum(), 1000);

  slider->setValue(500);  // as a click on the slider's groove does
  ASSERT_TRUE(ShowsFrame(Reference("mjpeg.avi", "sixth")));

  button->click();
  ASSERT_TRUE(WaitUntil([&] { return slider->value() > 600; }));
  button->click();
  Marker marker(markerArea_, "mjpeg.avi");
  ASSERT_TRUE(marker.ReachesHalf());
  const QImage paused = FramePicture();
  const int pausedAt = slider->value();
  ASSERT_TRUE(marker.ReachesItsEnd());
  EXPECT_EQ(FramePicture(), paused);
  EXPECT_EQ(slider->value(), pausedAt);
  EXPECT_TRUE(OtherFrame(paused, Reference("mjpeg.avi", "sixth")));
}

TEST_F(VideoViewTest, PlayBarPaintsItsGroundBelowTheFrame) {
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, true);
  ASSERT_TRUE(view->Open(File("mjpeg.avi")));
  const QImage shown = Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb ground = Widget()->findChild<QtVideoPlayBar*>()->palette().color(QPalette::Window).rgb();
  // The bar's last column lies in its margin, right of the slider.
  for (int y = kClipHeight; y < shown.height(); ++y) {
    EXPECT_EQ(shown.pixel(kClipWidth - 1, y), ground) << "row " << y;
  }
}

TEST_F(VideoViewTest, MouseInputOverTheViewDoesNotReachTheClientArea) {
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, true);
  ASSERT_TRUE(view->Open(File("mjpeg.avi")));
  view->Move(10, 10, kClipWidth, kClipHeight + QtVideoPlayBar::kHeight, true);
  const QPointF insideFrame(20, 20);
  const QPointF onBar(kClipWidth - 5, kClipHeight + 5);
  for (QWidget* target : {static_cast<QWidget*>(Widget()), Widget()->childAt(onBar.toPoint())}) {
    ASSERT_NE(target, nullptr);
    const QPointF at = target == Widget() ? insideFrame : target->mapFrom(Widget(), onBar);
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
      const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
      QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(target, &event);
    }
  }
  EXPECT_EQ(client_.mouseEvents, 0);

  // The same events outside the view do reach it.
  QMouseEvent outside(QEvent::MouseMove, QPointF(300, 250), client_.mapToGlobal(QPointF(300, 250)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&client_, &outside);
  EXPECT_EQ(client_.mouseEvents, 1);
}

TEST_F(VideoViewTest, DestroyingTheViewRemovesItAndAGoneWidgetIsHarmless) {
  std::unique_ptr<VideoView> view = CreateQtVideoView(client_, true);
  ASSERT_TRUE(view->Open(File("sound.avi")));
  view->Play();
  view.reset();
  EXPECT_EQ(client_.findChild<QtVideoWidget*>(), nullptr);

  auto parent = std::make_unique<QWidget>();
  std::unique_ptr<VideoView> orphan = CreateQtVideoView(*parent, false);
  parent.reset();
  EXPECT_FALSE(orphan->Open(File("mjpeg.avi")));
  orphan->Play();
  orphan->Stop();
  orphan->Close();
  orphan->Move(0, 0, 10, 10, true);
  EXPECT_EQ(orphan->WindowRect(), Rect{});
}

}  // namespace
