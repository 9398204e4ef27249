#pragma once
#include <QUrl>
#include <cstdint>
#include <string>
#include <vector>

// Files named by the bytes of their paths, as the programs hold them. Qt
// takes paths as UTF-8 text, so a folder name of other bytes (a stick
// written on another system: "\xe9" for "é") would not survive QString;
// these keep every byte.

// Whether the path names a regular file (a link to one counts).
[[nodiscard]] bool IsLocalFile(const std::string& path);

// A file URL for the path, made absolute from the current folder, with
// every byte but unreserved ASCII percent-encoded: Qt's media classes hand
// it on to the media backend byte for byte.
QUrl LocalFileUrl(const std::string& path);

// A file for Qt's media classes, which turn its URL back into text: under
// its own name where that is UTF-8 and no longer than the system takes,
// otherwise under the name of a descriptor held open while the object
// lives (/proc/self/fd/N), so that a file in a folder named in other bytes,
// or deeper than the longest path, plays as well.
class MediaFileSource {
 public:
  explicit MediaFileSource(const std::string& path);
  ~MediaFileSource();
  MediaFileSource(const MediaFileSource&) = delete;
  MediaFileSource& operator=(const MediaFileSource&) = delete;

  const QUrl& url() const { return url_; }

 private:
  int descriptor_ = -1;
  QUrl url_;
};

// Up to `count` bytes from the file's start; fewer when it is shorter,
// none when it cannot be read.
std::vector<std::uint8_t> FileStart(const std::string& path, std::size_t count);
