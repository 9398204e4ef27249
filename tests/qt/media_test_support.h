#pragma once
// Helpers of the sound, shell and video tests: the one QApplication of a
// test program, a temporary folder, clips made with ffmpeg, waiting with
// the event loop running and comparing pictures.
#include <gtest/gtest.h>
#include <cstdlib>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace media_test {

// The one QApplication of a test program, made before the first test and
// destroyed before the program exits (a static one would outlive parts of
// Qt it needs).
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[11] = "media_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

// GoogleTest owns and deletes the environment.
inline ::testing::Environment* const kApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// The media tests' folders carry their own name prefix.
class TemporaryFolder : public TempFolder {
 public:
  TemporaryFolder() : TempFolder("media") {}
};

// Runs the event loop until `condition` holds or the limit has passed;
// returns whether it holds.
inline bool WaitUntil(const std::function<bool()>& condition, int limitMilliseconds = 10000) {
  return WaitWithPauses(condition, Milliseconds(limitMilliseconds), Milliseconds(10), [](Milliseconds pause) {
    QApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(pause.count()));
    QThread::msleep(5);
  });
}

inline bool HaveFfmpeg() { return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty(); }

inline bool RunFfmpeg(const QStringList& arguments) {
  return QProcess::execute(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments) == 0;
}

// The share (0..1) of pixels whose colour clearly differs between two
// pictures: more than decoders and colour conversions disagree by. Pictures
// of different sizes differ entirely.
inline double DifferingShare(const QImage& first, const QImage& second) {
  if (first.size() != second.size() || first.isNull()) return 1.0;
  const QImage a = first.convertToFormat(QImage::Format_RGB32);
  const QImage b = second.convertToFormat(QImage::Format_RGB32);
  constexpr int kClearDifference = 48;
  qsizetype differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int difference =
          std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      if (difference > kClearDifference) ++differing;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

}  // namespace media_test
