#include "platform/qt/qt_local_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

bool IsLocalFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

QUrl LocalFileUrl(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  const std::string bytes = error ? path : absolute.lexically_normal().string();
  QByteArray encoded = "file://";
  encoded += QByteArray::fromStdString(bytes).toPercentEncoding("/");
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

MediaFileSource::MediaFileSource(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  const QString text = QString::fromStdString(absolute.string());
  // The system opens no longer name, as a folder deeper than that is
  // reached step by step.
  constexpr std::size_t kLongestPath = 4095;
  if (!error && text.toStdString() == absolute.string() && absolute.string().size() <= kLongestPath) {
    url_ = QUrl::fromLocalFile(text);
    return;
  }
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  url_ = descriptor_ >= 0 ? QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(descriptor_)) : LocalFileUrl(path);
}

MediaFileSource::~MediaFileSource() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::vector<std::uint8_t> FileStart(const std::string& path, std::size_t count) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(count);
  if (!file) return {};
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}
