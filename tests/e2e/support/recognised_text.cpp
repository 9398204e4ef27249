#include "tests/e2e/support/recognised_text.h"

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "tests/e2e/support/child_process.h"

std::string RecognisedText(const QImage& image) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("menurun-ocr-" + std::to_string(::getpid()) + ".png");
  if (!image.scaled(image.size() * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
           .save(QString::fromStdString(file.string())))
    return {};
  // On one thread: beside other tests a reader on every core takes many
  // times as long.
  LaunchOptions options;
  options.environment = {"OMP_THREAD_LIMIT=1"};
  const std::optional<std::string> text =
      RunTool({"tesseract", file.string(), "-", "--psm", "6"}, options, Milliseconds(60000));
  std::filesystem::remove(file);
  return text.value_or("");
}
