// The Windows player under Wine plays each clip the Linux player's tests
// play, in the system's AVI window over menu 1: its frames change while it
// plays and it ends on its last frame as ffmpeg decodes it, at the place
// the alignment gives it.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "tests/e2e/support/pixels.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/case_name.h"
#include "tests/support/run_length_avi.h"
#include "tests/win32e2e/support/wine_test.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kClipWidth = 160;
constexpr int kClipHeight = 120;
constexpr int kLastFrame = 39;  // four seconds at ten frames a second
// The system's window of a clip has a border of one pixel around the
// frame; centred in the client area, the frame lies where the Linux
// player shows it.
const QRect kFrame(80, 60, kClipWidth, kClipHeight);

struct ClipCase {
  const char* name;
  std::vector<std::string> codec;  // ffmpeg arguments after the inputs
  bool sound = false;
  bool runLength = false;  // made from the 8-bit clip by run-length encoding
};

void PrintTo(const ClipCase& clip, std::ostream* out) { *out << clip.name; }

// The share of pixels whose colour clearly differs between two pictures of
// one size: more than two decoders disagree by (Motion JPEG in 4:2:2 at
// the pattern's sharpest edges, about 3 %).
double DifferingShare(const QImage& first, const QImage& second) {
  if (first.size() != second.size() || first.isNull()) return 1.0;
  const QImage a = first.convertToFormat(QImage::Format_RGB32), b = second.convertToFormat(QImage::Format_RGB32);
  qsizetype differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 48)
        ++differing;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

class WindowsPlayerVideoTest : public WineTest, public ::testing::WithParamInterface<ClipCase> {
 protected:
  bool MakeClip(const ClipCase& clip) {
    const std::string pattern = "testsrc=size=160x120:rate=10";
    const auto ffmpeg = [&](std::vector<std::string> arguments) {
      arguments.insert(arguments.begin(), {"ffmpeg", "-v", "error", "-y"});
      return RunTool(arguments, OnDisplay(server->display()), Milliseconds(60000)).has_value();
    };
    std::vector<std::string> encode{"-f", "lavfi", "-i", pattern};
    if (clip.sound) encode.insert(encode.end(), {"-f", "lavfi", "-i", "sine=frequency=440:duration=4"});
    encode.insert(encode.end(), {"-t", "4"});
    encode.insert(encode.end(), clip.codec.begin(), clip.codec.end());
    encode.push_back(project.Path(clip.runLength ? "paletted.avi" : "clip.avi"));
    if (!ffmpeg(encode)) return false;
    if (clip.runLength) {
      std::ifstream in(project.Path("paletted.avi"), std::ios::binary);
      const std::optional<std::vector<std::uint8_t>> encoded =
          RunLengthAviFrom(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
      if (!encoded) return false;
      std::ofstream(project.Path("clip.avi"), std::ios::binary)
          .write(reinterpret_cast<const char*>(encoded->data()), static_cast<std::streamsize>(encoded->size()));
    }
    return ffmpeg({"-i", project.Path(clip.runLength ? "paletted.avi" : "clip.avi"), "-vf",
                   "select=eq(n\\," + std::to_string(kLastFrame) + ")", "-frames:v", "1", project.Path("last.ppm")});
  }
};

TEST_P(WindowsPlayerVideoTest, PlaysTheClipToItsLastFrame) {
  const BmpSpec menu = MenuPicture(1, false, kWidth, kHeight);
  ASSERT_TRUE(CopyWindowsProgram("menurun.exe"));
  ASSERT_TRUE(project.WritePicture("menu1.bmp", menu));
  ASSERT_TRUE(project.WritePicture("menu1h.bmp", MenuPicture(1, true, kWidth, kHeight)));
  ASSERT_TRUE(MakeClip(GetParam())) << "ffmpeg could not make the clip";
  const QImage last(QString::fromStdString(project.Path("last.ppm")));
  ASSERT_EQ(last.size(), QSize(kClipWidth, kClipHeight));
  ASSERT_TRUE(project.WriteText("menurun.ini", SettingsText({{"AviFileName1", {{"1", "clip.avi"}}},
                                                             {"AviAlignment", {{"1", "Center"}}},
                                                             {"AviPlayBarOn", {{"1", "FALSE"}}}})));
  ASSERT_TRUE(desktop->MoveMouse(1023, 767));

  ChildProcess player = StartWindows("menurun.exe");
  ASSERT_TRUE(player.started());
  const std::optional<QPoint> origin = ShownClientOrigin(player, kWidth, kHeight);
  ASSERT_TRUE(origin) << "the player shows no window the size of its picture";
  const auto frame = [&](const QImage& shot) { return shot.copy(QRect(*origin + kFrame.topLeft(), kFrame.size())); };
  // The first picture of the clip the screen shows, while it plays.
  QImage playing;
  ASSERT_TRUE(WaitForScreen([&](const QImage& shot) {
    playing = frame(shot);
    return CountDifferentPixels(shot, *origin, ColorsOf(menu), kFrame) > kClipWidth * kClipHeight * 9 / 10;
  })) << "no clip shows in the frame's place";
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) { return DifferingShare(frame(shot), last) < 0.05; },
                            Milliseconds(20000)))
      << DifferingShare(frame(screen), last) << " of the pixels differ from the clip's last frame";
  EXPECT_GT(DifferingShare(playing, last), 0.08) << "the clip showed no other frame before its last";
  // Around the frame the menu shows as it is, but for the window's border.
  const QRect aroundBorder = kFrame.adjusted(-1, -1, 1, 1);
  EXPECT_EQ(CountDifferentPixels(screen, *origin, ColorsOf(menu), QRect(0, 0, kWidth, aroundBorder.top())), 0);
  EXPECT_EQ(CountDifferentPixels(screen, *origin, ColorsOf(menu),
                                 QRect(0, aroundBorder.bottom() + 1, kWidth, kHeight - aroundBorder.bottom() - 1)),
            0);
  EXPECT_TRUE(player.running());
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, WindowsPlayerVideoTest,
    ::testing::Values(ClipCase{"MotionJpeg", {"-c:v", "mjpeg", "-q:v", "2"}},
                      ClipCase{"MotionJpeg422", {"-c:v", "mjpeg", "-q:v", "2", "-pix_fmt", "yuvj422p"}},
                      ClipCase{"Cinepak", {"-c:v", "cinepak"}}, ClipCase{"MicrosoftVideo1", {"-c:v", "msvideo1"}},
                      ClipCase{"Uncompressed24", {"-c:v", "rawvideo", "-pix_fmt", "bgr24"}},
                      ClipCase{"Uncompressed8", {"-c:v", "rawvideo", "-pix_fmt", "pal8"}},
                      ClipCase{"RunLength8", {"-c:v", "rawvideo", "-pix_fmt", "pal8"}, false, true},
                      ClipCase{"MotionJpegWithSound", {"-c:v", "mjpeg", "-q:v", "2", "-c:a", "pcm_s16le"}, true}),
    CaseName());

}  // namespace
